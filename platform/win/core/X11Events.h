// Reading the X server's events: an event's kind without the bit that marks one sent by another
// client, and the event as the record of its kind.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

namespace winsys {

inline uint8_t KindOf(const xcb_generic_event_t& event)
{
    return event.response_type & 0x7F;
}

inline bool IsSentByAClient(const xcb_generic_event_t& event)
{
    return (event.response_type & 0x80) != 0;
}

template <typename Event>
const Event& As(const xcb_generic_event_t& event)
{
    return reinterpret_cast<const Event&>(event);
}

}  // namespace winsys
