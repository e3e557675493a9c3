#include "MessageProcessor.h"

#include "Message.h"
#include "MessageHandler.h"

#include <sstream>
#include <stdexcept>
#include <typeinfo>

void MessageProcessor::addHandler(std::shared_ptr<MessageHandler> handler)
{
    const MessageType type = handler->getType();
    if (handlers.contains(type))
    {
        const MessageHandler& refused = *handler;
        std::ostringstream error;
        error << typeid(refused).name() << " cannot be added as handler, " << typeid(*this).name()
              << " already has a MessageHandler for type " << type;
        throw std::invalid_argument(error.str());
    }
    handlers.emplace(type, std::move(handler));
}

void MessageProcessor::setDefaultHandler(std::shared_ptr<MessageHandler> handler)
{
    defaultHandler = std::move(handler);
}

std::shared_ptr<MessageHandler> MessageProcessor::handlerFor(const Message& message) const
{
    const auto found = handlers.find(message.getType());
    if (found != handlers.end())
        return found->second;
    if (defaultHandler)
        return defaultHandler;
    std::ostringstream error;
    error << typeid(*this).name() << " received an unknown message " << typeid(message).name()
          << ", type: " << message.getType();
    throw std::invalid_argument(error.str());
}

void MessageProcessor::receive(std::shared_ptr<Message> message)
{
    // Held for the call: a default handler may unset itself while it handles.
    const std::shared_ptr<MessageHandler> handler = handlerFor(*message);
    if (handler->handle(message) == MessageHandler::keepMessage)
        queue.push_back(std::move(message));
}

void MessageProcessor::processQueue()
{
    // By index over the count at the start: handlers may receive further
    // messages meanwhile, which grows the queue and moves its elements.
    const size_t queuedAtStart = queue.size();
    for (size_t i = 0; i < queuedAtStart; ++i)
        receive(queue[i]);
    queue.clear();
}
