// The mailbox and the building palette of a player.
#include "Player.h"

#include "Game/Inventory/Inventory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace
{

// A mail whose items are clones of the source's, so that the player and the
// code it deals with never share an item object.
Mail mailWithOwnItems(const Mail& source)
{
    // The copy brings along the source's item pointers, which are cleared and replaced by clones.
    // Null entries are dropped, so the result can hold fewer items than the source.
    Mail copy(source);
    copy.items.clear();
    copy.items.reserve(source.items.size());
    for (const auto& item : source.items)
        if (item)
            copy.items.push_back(item->clone());
    return copy;
}

// One comparison covers both ends of the range: -1 becomes 4294967295 as uint32_t, which is not
// below the size of the list.
bool isPlayerIndexBelow(int index, size_t count)
{
    return size_t(uint32_t(index)) < count;
}

} // namespace

int Player::getNumMails() const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return int(mails.size());
}

int Player::addMail(const Mail& mail)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // A negative limit would turn into a huge size_t, so it is raised to 0 first, and then no mail
    // is accepted.
    if (mails.size() >= size_t(std::max(0, getMaxNumMails())))
        throw std::runtime_error("Maximum limit of mails reached");
    mails.push_back(mailWithOwnItems(mail));
    return int(mails.size() - 1);
}

// Takes no lock; the callers hold accessMutex. The reference points into mails, so it must not be
// kept once mails are added or removed.
Mail& Player::mailAt(int index)
{
    if (!isPlayerIndexBelow(index, mails.size()))
        throw std::runtime_error("Invalid index");
    return mails[size_t(uint32_t(index))];
}

void Player::removeMail(int index)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // Called for its range check alone, which throws before erase could be given an invalid
    // position. Mails behind the removed one move down by one index.
    mailAt(index);
    mails.erase(mails.begin() + std::ptrdiff_t(uint32_t(index)));
}

// Moves money, resources and items from the mail to the player, while the emptied mail stays in
// the mailbox. Each part is cleared only after it was handed over: if a later step throws, the
// earlier parts are not paid twice on the next call, and the rest is still attached.
void Player::receiveMailAttachments(int index)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const int32_t attachedMoney = mailAt(index).money;
    receive(attachedMoney);
    // Looked up again after every call a derived player may have overridden.
    mailAt(index).money = 0;
    const Resources attachedResources = mailAt(index).resources;
    receive(attachedResources);
    mailAt(index).resources.reset();
    std::vector<std::shared_ptr<IInventoryItem>>& items = mailAt(index).items;
    while (!items.empty())
    {
        // The item leaves the mail only after add has returned, so an add that throws keeps it
        // attached.
        if (items.front())
            getInventory()->add(*items.front());
        items.erase(items.begin());
    }
}

void Player::setMailRead(int index)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    mailAt(index).read = true;
}

void Player::setMail(const Mail& mail, int index)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // The clones are complete before the assignment starts, so a clone that throws leaves the
    // stored mail as it was.
    mailAt(index) = mailWithOwnItems(mail);
}

bool Player::getMail(int index, Mail& out) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // A bad index is an ordinary answer here, not an exception as in mailAt, and out is left
    // untouched.
    if (!isPlayerIndexBelow(index, mails.size()))
        return false;
    out = mailWithOwnItems(mails[size_t(uint32_t(index))]);
    return true;
}

std::vector<Mail> Player::getMails() const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    std::vector<Mail> copies;
    copies.reserve(mails.size());
    for (const Mail& mail : mails)
        copies.push_back(mailWithOwnItems(mail));
    return copies;
}

int Player::getNumColors() const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return int(colors.size());
}

int Player::addColor(const Color& color)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // A colour already in the palette is not added again; its existing index is returned.
    const auto found = std::find(colors.begin(), colors.end(), color);
    if (found != colors.end())
        return int(found - colors.begin());
    colors.push_back(color);
    return int(colors.size() - 1);
}

Color Player::getColor(int index) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (!isPlayerIndexBelow(index, colors.size()))
        throw std::runtime_error("Invalid index");
    return colors[size_t(uint32_t(index))];
}

std::vector<Color> Player::getColors() const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return colors;
}
