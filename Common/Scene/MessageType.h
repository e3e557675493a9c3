// The type numbers of request messages. Each number belongs to one message
// class and is the first value of that class's byte form, so the numbers are
// fixed: 7, 32 and 34 stay unused, and new types are only appended.
// MESSAGE_NOTYPE names "no message" and has no class.
#pragma once

#include <cstdint>
#include <iosfwd>

enum class MessageType : int32_t
{
    MESSAGE_NOTYPE = -1,
    MESSAGE_IDENTIFICATION = 1,
    MESSAGE_CREATEENTITY = 2,
    MESSAGE_UPDATECOMPONENT = 3,
    MESSAGE_SETBLOCKPLAN = 4,
    MESSAGE_PLAYERFLOWNSHIP = 5,
    MESSAGE_PLAYERINFO = 6,
    MESSAGE_DELETEENTITY = 8,
    MESSAGE_REINITSCRIPTS = 9,
    MESSAGE_BREAKOBJECT = 10,
    MESSAGE_CHANGESECTOR = 11,
    MESSAGE_CHAT = 12,
    MESSAGE_EXISTANCEINDICATORS = 13,
    MESSAGE_SECTORCONTENT = 14,
    MESSAGE_UPDATEPLAYERENTITY = 15,
    MESSAGE_REMOVEBLOCK = 16,
    MESSAGE_SERVERINFO = 17,
    MESSAGE_SCRIPTERROR = 18,
    MESSAGE_COLLISION = 19,
    MESSAGE_CHANGEBLOCK = 20,
    MESSAGE_SYSTEMERROR = 21,
    MESSAGE_FORGETSECTOR = 22,
    MESSAGE_MEMORIZESECTOR = 23,
    MESSAGE_REPAIRSHIP = 24,
    MESSAGE_BUILDTURRET = 25,
    MESSAGE_REMOVETURRET = 26,
    MESSAGE_ENERGYCONSUMERPRIORITY = 27,
    MESSAGE_INSTALLSYSTEM = 28,
    MESSAGE_ASSIGNTURRETGROUP = 29,
    MESSAGE_DUMPCARGO = 30,
    MESSAGE_INVOKESCRIPT = 31,
    MESSAGE_ADDBLOCKTEMPLATE = 33,
    MESSAGE_PLAYERDATA = 35,
    MESSAGE_SHIPINFO = 36,
    MESSAGE_CHANGECREW = 37,
    MESSAGE_MANAGEMENT = 38,
    MESSAGE_SERVERSTATS = 39,
    MESSAGE_PLAYERSCRIPT = 40,
    MESSAGE_SCENESCRIPT = 41,
};

// The enumerator's name, "MESSAGE_CHAT" for 12; nothing at all for a number
// without a name.
std::ostream& operator<<(std::ostream& stream, MessageType type);
