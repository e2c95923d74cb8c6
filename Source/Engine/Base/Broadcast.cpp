#include "Engine/Base/Broadcast.h"

constinit eBroadcast theBroadcast;

eSubscription eBroadcast::subscribe(Listener listener)
{
    std::erase_if(m_listeners, [](const auto& entry) { return entry.expired(); });
    auto subscription = std::make_shared<Listener>(std::move(listener));
    m_listeners.push_back(subscription);
    return subscription;
}

void eBroadcast::send(eChange change)
{
    const auto listeners = m_listeners;
    for (const auto& entry : listeners) {
        if (const auto listener = entry.lock())
            (*listener)(change);
    }
}
