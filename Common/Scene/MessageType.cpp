/*
 * Gives message types a readable form for text output. The stream operator passes the type to a
 * single switch, which picks a string literal, and writes that literal to the stream. No state is
 * kept and nothing is allocated, since the literals live as long as the program.
 */
#include "MessageType.h"

#include <ostream>

// A switch without default, so that the compiler names an enumerator that
// was added without its text.
static const char* nameOf(MessageType type)
{
    // Each case returns, so control gets past the switch only for a value that matches no
    // enumerator. The cases stand in the header's numeric order, which makes a missing one easy to
    // spot; the jumps from 6 to 8, 31 to 33 and 33 to 35 are the unused numbers.
    switch (type)
    {
    // The value -1 has a name like the others, so "no message" shows up in output instead of
    // vanishing.
    case MessageType::MESSAGE_NOTYPE:
        return "MESSAGE_NOTYPE";
    case MessageType::MESSAGE_IDENTIFICATION:
        return "MESSAGE_IDENTIFICATION";
    case MessageType::MESSAGE_CREATEENTITY:
        return "MESSAGE_CREATEENTITY";
    case MessageType::MESSAGE_UPDATECOMPONENT:
        return "MESSAGE_UPDATECOMPONENT";
    case MessageType::MESSAGE_SETBLOCKPLAN:
        return "MESSAGE_SETBLOCKPLAN";
    case MessageType::MESSAGE_PLAYERFLOWNSHIP:
        return "MESSAGE_PLAYERFLOWNSHIP";
    case MessageType::MESSAGE_PLAYERINFO:
        return "MESSAGE_PLAYERINFO";
    case MessageType::MESSAGE_DELETEENTITY:
        return "MESSAGE_DELETEENTITY";
    case MessageType::MESSAGE_REINITSCRIPTS:
        return "MESSAGE_REINITSCRIPTS";
    case MessageType::MESSAGE_BREAKOBJECT:
        return "MESSAGE_BREAKOBJECT";
    case MessageType::MESSAGE_CHANGESECTOR:
        return "MESSAGE_CHANGESECTOR";
    case MessageType::MESSAGE_CHAT:
        return "MESSAGE_CHAT";
    case MessageType::MESSAGE_EXISTANCEINDICATORS:
        return "MESSAGE_EXISTANCEINDICATORS";
    case MessageType::MESSAGE_SECTORCONTENT:
        return "MESSAGE_SECTORCONTENT";
    case MessageType::MESSAGE_UPDATEPLAYERENTITY:
        return "MESSAGE_UPDATEPLAYERENTITY";
    case MessageType::MESSAGE_REMOVEBLOCK:
        return "MESSAGE_REMOVEBLOCK";
    case MessageType::MESSAGE_SERVERINFO:
        return "MESSAGE_SERVERINFO";
    case MessageType::MESSAGE_SCRIPTERROR:
        return "MESSAGE_SCRIPTERROR";
    case MessageType::MESSAGE_COLLISION:
        return "MESSAGE_COLLISION";
    case MessageType::MESSAGE_CHANGEBLOCK:
        return "MESSAGE_CHANGEBLOCK";
    case MessageType::MESSAGE_SYSTEMERROR:
        return "MESSAGE_SYSTEMERROR";
    case MessageType::MESSAGE_FORGETSECTOR:
        return "MESSAGE_FORGETSECTOR";
    case MessageType::MESSAGE_MEMORIZESECTOR:
        return "MESSAGE_MEMORIZESECTOR";
    case MessageType::MESSAGE_REPAIRSHIP:
        return "MESSAGE_REPAIRSHIP";
    case MessageType::MESSAGE_BUILDTURRET:
        return "MESSAGE_BUILDTURRET";
    case MessageType::MESSAGE_REMOVETURRET:
        return "MESSAGE_REMOVETURRET";
    case MessageType::MESSAGE_ENERGYCONSUMERPRIORITY:
        return "MESSAGE_ENERGYCONSUMERPRIORITY";
    case MessageType::MESSAGE_INSTALLSYSTEM:
        return "MESSAGE_INSTALLSYSTEM";
    case MessageType::MESSAGE_ASSIGNTURRETGROUP:
        return "MESSAGE_ASSIGNTURRETGROUP";
    case MessageType::MESSAGE_DUMPCARGO:
        return "MESSAGE_DUMPCARGO";
    case MessageType::MESSAGE_INVOKESCRIPT:
        return "MESSAGE_INVOKESCRIPT";
    case MessageType::MESSAGE_ADDBLOCKTEMPLATE:
        return "MESSAGE_ADDBLOCKTEMPLATE";
    case MessageType::MESSAGE_PLAYERDATA:
        return "MESSAGE_PLAYERDATA";
    case MessageType::MESSAGE_SHIPINFO:
        return "MESSAGE_SHIPINFO";
    case MessageType::MESSAGE_CHANGECREW:
        return "MESSAGE_CHANGECREW";
    case MessageType::MESSAGE_MANAGEMENT:
        return "MESSAGE_MANAGEMENT";
    case MessageType::MESSAGE_SERVERSTATS:
        return "MESSAGE_SERVERSTATS";
    case MessageType::MESSAGE_PLAYERSCRIPT:
        return "MESSAGE_PLAYERSCRIPT";
    case MessageType::MESSAGE_SCENESCRIPT:
        return "MESSAGE_SCENESCRIPT";
    }
    // The enum has a fixed underlying type, so a cast can give it any int32_t:
    // static_cast<MessageType>(32) ends up here. The result is an empty literal and not null,
    // because streaming a null const char* is undefined.
    return "";
}

// A scoped enum does not convert to an integer by itself, so streaming a MessageType relies on
// this overload. It returns the stream, so calls can be chained.
std::ostream& operator<<(std::ostream& stream, MessageType type)
{
    return stream << nameOf(type);
}
