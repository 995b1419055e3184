// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DeviceAccess.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned ReadWrite = 06; // the read and write bits of one class (owner, group or others)
// The largest buffer an account record is given.
constexpr size_t RecordLimit = size_t(1) << 20;

// Runs the reentrant account database lookup `find` (getgrgid_r or getpwuid_r without its key) into
// `entry`, with a buffer that grows while the record does not fit; null when there is no such record.
template <typename Record, typename Find> Record *lookUp(Record &entry, std::vector<char> &buffer, Find find)
{
    const long suggested = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    buffer.resize(suggested > 0 ? size_t(suggested) : 16384);
    Record *result = nullptr;
    while (find(&entry, buffer.data(), buffer.size(), &result) == ERANGE && buffer.size() < RecordLimit)
        buffer.resize(buffer.size() * 2);
    return result;
}

struct GroupRecord
{
    bool found = false;
    QByteArray name;
    std::vector<QByteArray> members;
};

GroupRecord readGroup(gid_t gid)
{
    GroupRecord record;
    std::vector<char> buffer;
    struct group entry = {};
    if (!lookUp(entry, buffer, [gid](auto... rest) { return ::getgrgid_r(gid, rest...); })) return record;
    record.found = true;
    record.name = entry.gr_name;
    for (char **member = entry.gr_mem; member && *member; ++member)
        record.members.emplace_back(*member);
    return record;
}

// The user's name and login group; false when the account database has no entry for `uid`.
bool readUser(uid_t uid, QByteArray &name, gid_t &loginGroup)
{
    std::vector<char> buffer;
    struct passwd entry = {};
    if (!lookUp(entry, buffer, [uid](auto... rest) { return ::getpwuid_r(uid, rest...); })) return false;
    name = entry.pw_name;
    loginGroup = entry.pw_gid;
    return true;
}

bool sessionHasGroup(gid_t gid)
{
    if (::getegid() == gid) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int read = ::getgroups(count, groups.data());
    for (int i = 0; i < read; ++i)
        if (groups[size_t(i)] == gid) return true;
    return false;
}

bool accountHasGroup(gid_t gid, const GroupRecord &group)
{
    QByteArray user;
    gid_t loginGroup = 0;
    if (!readUser(::geteuid(), user, loginGroup)) return false;
    if (loginGroup == gid) return true;
    for (const QByteArray &member : group.members)
        if (member == user) return true;
    return false;
}

QByteArray modeText(unsigned mode)
{
    return QByteArray::number(mode & 0777, 8).rightJustified(3, '0');
}

} // namespace

bool ReadDeviceAccess(const QString &path, DeviceAccess &access)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return false;
    const GroupRecord group = readGroup(status.st_gid);
    access.group = group.found ? group.name : QByteArray::number(status.st_gid);
    access.mode = status.st_mode & 07777;
    access.root = ::geteuid() == 0;
    access.owner = status.st_uid == ::geteuid();
    access.sessionInGroup = sessionHasGroup(status.st_gid);
    access.accountInGroup = accountHasGroup(status.st_gid, group);
    return true;
}

bool MayOpenDevice(const QString &path)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | W_OK, AT_EACCESS) == 0) return true;
    return errno != EACCES && errno != EPERM;
}

QByteArray PermissionHint(const DeviceAccess &access)
{
    const QByteArray mode = modeText(access.mode);
    const QByteArray &group = access.group;
    // "(dialout, 660)": the device's group and mode, as `ls -l` shows them.
    const QByteArray facts = " (" + group + ", " + mode + ")";
    if (access.root) return "Refused even to root" + facts;
    // The bits of the one class the process belongs to: owner, else group, else others.
    const unsigned own = access.owner            ? access.mode >> 6
                         : access.sessionInGroup ? access.mode >> 3
                                                 : access.mode;
    if ((own & ReadWrite) == ReadWrite) return "Refused by the system" + facts;
    if (access.owner) return "Mode " + mode + " denies its owner, this user";
    if ((access.mode >> 3 & ReadWrite) != ReadWrite) return "Mode " + mode + " denies its group " + group;
    if (access.accountInGroup) return "Log out and in again" + facts;
    return "Add the user to group " + group + " (" + mode + ")";
}
