// Writes the stream forms of messages into the folder given as the only
// argument: the seed corpus of MessagesFuzz. One default message of every
// class, a few filled ones whose records (plans, mails, update records,
// factions) the defaults leave empty, and a sector content that nests them
// all.

#include "Messages/ManagementMessage.h"
#include "Messages/MessageFactory.h"
#include "Messages/SectorContentMessage.h"
#include "Messages/ServerInfoMessage.h"
#include "Messages/ServerStatsMessage.h"
#include "Messages/ShipInfoMessage.h"
#include "Messages/UpdatePlayerEntityMessage.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"
#include "Persistence/DataStream.h"
#include "Persistence/FileHelpers.h"

#include <boost/filesystem/path.hpp>
#include <iostream>
#include <stdexcept>
#include <string>

namespace
{

void writeMessageSeed(const boost::filesystem::path& folder, const std::string& name, const Message& message)
{
    DataStream stream;
    message.serialize(stream);
    const StreamBytes bytes = stream.getBuffer();
    writeFile(folder / (name + ".bin"), std::string(bytes.begin(), bytes.end()));
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: MessagesSeeds <corpus folder>\n";
        return 2;
    }
    const boost::filesystem::path folder = arguments[1];
    SectorContentMessage everything;
    for (int32_t number = 1; number <= 41; ++number)
    {
        try
        {
            const std::shared_ptr<Message> message = MessageFactory::create(MessageType(number));
            writeMessageSeed(folder, "message" + std::to_string(number), *message);
            everything.messages.push_back(message);
        }
        catch (const std::runtime_error&)
        {
            // A number without a class.
        }
    }
    std::vector<std::shared_ptr<Message>> filled;
    filled.push_back(std::make_shared<ShipInfoMessage>("Kite", createSingleBlockPlan(1, Color(0xFF112233))));
    ManagementMessage management;
    management.names = {"Ada"};
    management.values1 = {1, 2};
    management.mails.resize(1);
    management.mails[0].header = "hello";
    filled.push_back(std::make_shared<ManagementMessage>(management));
    FactionInfo faction;
    faction.setIndex(3);
    faction.setName("Kin");
    filled.push_back(std::make_shared<ServerInfoMessage>(ServerSettings(), std::vector<FactionInfo>{faction}));
    filled.push_back(std::make_shared<ServerStatsMessage>(std::map<std::string, std::string>{{"players", "2"}}));
    DataStream record;
    record << 1.5f << int32_t(7);
    filled.push_back(std::make_shared<UpdatePlayerEntityMessage>(Coordinates(3, -4), 9, 2, record));
    int number = 0;
    for (const std::shared_ptr<Message>& message : filled)
    {
        writeMessageSeed(folder, "filled" + std::to_string(number++), *message);
        everything.messages.push_back(message);
    }
    writeMessageSeed(folder, "everything", everything);
    return 0;
}
