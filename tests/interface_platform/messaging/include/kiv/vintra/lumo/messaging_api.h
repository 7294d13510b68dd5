/*
 * Exports the messaging classes from a Windows build that defines
 * INTERFACE_PLATFORM_BUILDING_MESSAGING, imports them in other Windows code, and gives them
 * default visibility elsewhere.
 */
#ifndef INTERFACE_PLATFORM_MESSAGING_API_H_
#define INTERFACE_PLATFORM_MESSAGING_API_H_

#if defined(_WIN32)
#if defined(INTERFACE_PLATFORM_BUILDING_MESSAGING)
#define INTERFACE_PLATFORM_MESSAGING_API __declspec(dllexport)
#else
#define INTERFACE_PLATFORM_MESSAGING_API __declspec(dllimport)
#endif
#else
#define INTERFACE_PLATFORM_MESSAGING_API __attribute__((visibility("default")))
#endif

#endif  // INTERFACE_PLATFORM_MESSAGING_API_H_
