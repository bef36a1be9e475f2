#pragma once

#include <hidapi/hidapi.h>

// The functions of a loaded hidapi library that real devices go through.
struct FHidRawApi
{
	void* Library = nullptr;
	int (*Init)() = nullptr;
	int (*Exit)() = nullptr;
	hid_device_info* (*Enumerate)(unsigned short, unsigned short) = nullptr;
	void (*FreeEnumeration)(hid_device_info*) = nullptr;
	hid_device* (*OpenPath)(const char*) = nullptr;
	int (*SetNonBlocking)(hid_device*, int) = nullptr;
	int (*Read)(hid_device*, unsigned char*, size_t) = nullptr;
	void (*Close)(hid_device*) = nullptr;
};
