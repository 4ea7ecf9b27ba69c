#include "app/Session.h"

#include <algorithm>
#include <vector>

namespace {

// Two windows may live at once (a test's, the program's); each ends its own.
std::vector<Session*>& living()
{
    static std::vector<Session*> sessions;
    return sessions;
}

}  // namespace

Session::Session()
{
    living().push_back(this);
}

Session::Session(bool) : living_(false) {}

Session::~Session()
{
    if (!living_)
        return;
    std::vector<Session*>& sessions = living();
    sessions.erase(std::remove(sessions.begin(), sessions.end(), this), sessions.end());
}

Session& Session::current()
{
    static Session outside(true);
    return living().empty() ? outside : *living().back();
}
