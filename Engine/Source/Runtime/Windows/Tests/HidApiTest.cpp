/*
 * Drives the hidapi functions as a host would, against virtual devices whose reads are scripted,
 * and checks the path encoding by itself. The library choice and the bus are process-wide, so the
 * fixture switches real devices off before each test and afterwards empties the bus and restores
 * the default library. Tests about the system library choose a file name themselves after that
 * setup.
 */
#include "CoreMinimal.h"
#include "HidDevicePath.h"
#include "Windows/HidRawLibrary.h"
#include "Windows/VirtualHidBus.h"

#include <hidapi/hidapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Owns a copy of the path, so it stays valid after the hidapi list is freed.
struct FListedDevice
{
	std::string Path;
	unsigned short VendorId;
	unsigned short ProductId;
	int InterfaceNumber;
};

std::vector<FListedDevice> Enumerate(unsigned short VendorId = 0, unsigned short ProductId = 0)
{
	std::vector<FListedDevice> Listed;
	hid_device_info* List = hid_enumerate(VendorId, ProductId);
	for (const hid_device_info* Info = List; Info != nullptr; Info = Info->next)
	{
		Listed.push_back({Info->path, Info->vendor_id, Info->product_id, Info->interface_number});
	}
	hid_free_enumeration(List);
	return Listed;
}

// Virtual devices only: the machine's own HID devices are kept out, and the
// bus is empty again after each test.
class HidApiTest : public ::testing::Test
{
protected:
	void SetUp() override { FHidRawLibrary::Get().SetLibraryFileName(nullptr); }
	void TearDown() override
	{
		FVirtualHidBus::Get().UnplugAll();
		FHidRawLibrary::Get().SetLibraryFileName(FHidRawLibrary::DefaultFileName);
	}
};

TEST_F(HidApiTest, EnumerationListsWindowsFormPathsAndFilters)
{
	// With nothing to list the result is a null pointer, and this also shows that the bus starts
	// out empty.
	EXPECT_EQ(hid_enumerate(0, 0), nullptr);
	FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 4);
	FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0002, -1);
	FVirtualHidBus::Get().PlugIn(0x046D, 0x0001, 0);

	const std::vector<FListedDevice> All = Enumerate();
	ASSERT_EQ(All.size(), 3u);
	// rfind from position 0 can only match at the very start, so this is a prefix test; the
	// instance part that follows is left unchecked.
	EXPECT_EQ(All[0].Path.rfind("\\\\?\\hid#vid_3f5b&pid_0001&mi_04#", 0), 0u) << All[0].Path;
	EXPECT_EQ(All[1].Path.rfind("\\\\?\\hid#vid_3f5b&pid_0002#", 0), 0u) << All[1].Path;
	EXPECT_EQ(All[2].Path.rfind("\\\\?\\hid#vid_046d&pid_0001&mi_00#", 0), 0u) << All[2].Path;
	// This plugs in a fourth device with the first one's ids and interface, which is why both
	// filters below find 3 devices and not 2.
	EXPECT_NE(All[0].Path, FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 4)->GetPath()) << "paths are unique";
	EXPECT_EQ(All[0].InterfaceNumber, 4);
	EXPECT_EQ(All[1].InterfaceNumber, -1);

	EXPECT_EQ(Enumerate(0x3F5B, 0).size(), 3u);
	EXPECT_EQ(Enumerate(0, 0x0001).size(), 3u);
	const std::vector<FListedDevice> One = Enumerate(0x3F5B, 0x0002);
	ASSERT_EQ(One.size(), 1u);
	EXPECT_EQ(One[0].ProductId, 0x0002);
	EXPECT_TRUE(Enumerate(0x1234, 0).empty());
}

TEST_F(HidApiTest, ReadsFollowTheScript)
{
	TSharedRef<FVirtualHidDevice> Device = FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 4);
	TArray<uint8> LongReport;
	for (int32 Index = 0; Index < 70; ++Index)
	{
		LongReport.Add(static_cast<uint8>(Index));
	}
	// Four entries are scripted for five reads: a short report, nothing pending, an error and a
	// 70-byte report, after which the script has run out.
	const uint8 Short[] = {0xEF, 0x01, 0xA9};
	Device->QueueReport(Short, 3);
	Device->QueueNothingPending();
	Device->QueueReadError();
	Device->QueueReport(LongReport);

	hid_device* Handle = hid_open_path(Device->GetPath().c_str());
	ASSERT_NE(Handle, nullptr);
	EXPECT_EQ(Device->GetOpenHandleCount(), 1);
	EXPECT_FALSE(Device->IsNonBlocking());
	EXPECT_EQ(hid_set_nonblocking(Handle, 1), 0);
	EXPECT_TRUE(Device->IsNonBlocking());

	uint8 Report[65] = {};
	EXPECT_EQ(hid_read(Handle, Report, sizeof(Report)), 3);
	// The fourth byte still holds the buffer's initial zero, as the report fills only three.
	EXPECT_EQ(std::vector<uint8>(Report, Report + 4), (std::vector<uint8>{0xEF, 0x01, 0xA9, 0x00}));
	EXPECT_EQ(hid_read(Handle, Report, sizeof(Report)), 0);
	EXPECT_EQ(hid_read(Handle, Report, sizeof(Report)), -1);
	// A report longer than the buffer fills it and the rest is dropped.
	Report[64] = 0xFF;
	EXPECT_EQ(hid_read(Handle, Report, sizeof(Report)), 65);
	// LongReport holds its own index at each position, so copying 65 of its 70 bytes ends with 64,
	// replacing the 0xFF planted above.
	EXPECT_EQ(Report[64], 64);
	EXPECT_EQ(hid_read(Handle, Report, sizeof(Report)), 0) << "a used-up script finds nothing pending";
	// The empty and failed reads count as well: the results 3, 0, -1, 65 and 0 make five.
	EXPECT_EQ(Device->GetReadCount(), 5);
	EXPECT_EQ(Device->GetLastReadLength(), 65u);

	hid_close(Handle);
	EXPECT_EQ(Device->GetOpenHandleCount(), 0);
}

TEST_F(HidApiTest, ScriptLongerThanItsFirstRingKeepsItsOrder)
{
	TSharedRef<FVirtualHidDevice> Device = FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 4);
	hid_device* Handle = hid_open_path(Device->GetPath().c_str());
	ASSERT_NE(Handle, nullptr);
	uint8 Byte = 0;
	// Interleaved queuing and reading wraps the ring before it grows.
	for (uint8 Value = 0; Value < 5; ++Value)
	{
		Device->QueueReport(&Value, 1);
	}
	for (uint8 Expected = 0; Expected < 3; ++Expected)
	{
		ASSERT_EQ(hid_read(Handle, &Byte, 1), 1);
		EXPECT_EQ(Byte, Expected);
	}
	// Values 3 and 4 are still queued here; adding 5 to 39 makes 37 entries, which the last loop
	// must read back as 3 to 39 without a gap.
	for (uint8 Value = 5; Value < 40; ++Value)
	{
		Device->QueueReport(&Value, 1);
	}
	for (uint8 Expected = 3; Expected < 40; ++Expected)
	{
		ASSERT_EQ(hid_read(Handle, &Byte, 1), 1);
		EXPECT_EQ(Byte, Expected);
	}
	EXPECT_EQ(Device->NumQueuedReads(), 0);
	hid_close(Handle);
}

TEST_F(HidApiTest, PathsOpenInAnyCase)
{
	TSharedRef<FVirtualHidDevice> Given =
		FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 4, TEXT("\\\\?\\HID#VID_3F5B&PID_0001&MI_04#7&ABC&0&0000#{X}"));
	TSharedRef<FVirtualHidDevice> Made = FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 0);
	// Given was plugged in first and listing follows plug-in order, so it is entry 0.
	ASSERT_EQ(Enumerate()[0].Path, "\\\\?\\HID#VID_3F5B&PID_0001&MI_04#7&ABC&0&0000#{X}") << "a given path is listed as given";

	std::string Upper = Made->GetPath();
	for (char& Character : Upper)
	{
		// The cast to unsigned char is needed because toupper is undefined for negative char
		// values.
		Character = static_cast<char>(std::toupper(static_cast<unsigned char>(Character)));
	}
	hid_device* ByUpper = hid_open_path(Upper.c_str());
	hid_device* ByLower = hid_open_path("\\\\?\\hid#vid_3f5b&pid_0001&mi_04#7&abc&0&0000#{x}");
	EXPECT_NE(ByUpper, nullptr);
	EXPECT_NE(ByLower, nullptr);
	// Non-null handles alone would not show which device each path reached; one opening on each
	// device does.
	EXPECT_EQ(Made->GetOpenHandleCount(), 1);
	EXPECT_EQ(Given->GetOpenHandleCount(), 1);
	hid_close(ByUpper);
	hid_close(ByLower);
}

TEST_F(HidApiTest, UnpluggedDeviceIsGoneAndItsHandlesFail)
{
	TSharedRef<FVirtualHidDevice> Device = FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 4);
	const uint8 Byte = 1;
	// Queued so that the -1 below proves unplugging discards pending reports instead of letting
	// them be read out first.
	Device->QueueReport(&Byte, 1);
	hid_device* Handle = hid_open_path(Device->GetPath().c_str());
	ASSERT_NE(Handle, nullptr);

	Device->Unplug();

	uint8 Report[65];
	EXPECT_EQ(hid_read(Handle, Report, sizeof(Report)), -1);
	EXPECT_TRUE(Enumerate().empty());
	// The test's own reference keeps the object alive off the bus, so its path can still be asked
	// for, but no longer opens.
	EXPECT_EQ(hid_open_path(Device->GetPath().c_str()), nullptr);
	// Unplugging does not release the hidapi handle, so it still has to be closed.
	hid_close(Handle);
}

TEST_F(HidApiTest, BadArgumentsAndUnknownPathsGiveNone)
{
	FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 4);
	EXPECT_EQ(hid_open_path(nullptr), nullptr);
	EXPECT_EQ(hid_open_path(""), nullptr);
	// The ids and interface are those of the plugged device and only the instance part differs, so
	// a match on ids alone would wrongly succeed.
	EXPECT_EQ(hid_open_path("\\\\?\\hid#vid_3f5b&pid_0001&mi_04#2&ffffffff&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}"), nullptr);
	uint8 Report[65];
	EXPECT_EQ(hid_read(nullptr, Report, sizeof(Report)), -1);
	EXPECT_EQ(hid_set_nonblocking(nullptr, 1), -1);
	// These two calls return nothing to compare; the test is that they accept null and come back.
	hid_close(nullptr);
	hid_free_enumeration(nullptr);
}

TEST_F(HidApiTest, ManyDevicesAreListedAndOpenedByTheirPaths)
{
	for (int32 Index = 0; Index < 300; ++Index)
	{
		// The product id is the index itself, so all 300 devices differ by it, while vendors cycle
		// through 0x1000 to 0x1006 and interfaces through 0 to 4.
		FVirtualHidBus::Get().PlugIn(static_cast<uint16>(0x1000 + Index % 7), static_cast<uint16>(Index), Index % 5);
	}
	const std::vector<FListedDevice> Listed = Enumerate();
	ASSERT_EQ(Listed.size(), 300u);
	for (const FListedDevice& Device : Listed)
	{
		// Opening each listed string checks that what enumeration prints is accepted back
		// unchanged.
		hid_device* Handle = hid_open_path(Device.Path.c_str());
		ASSERT_NE(Handle, nullptr) << Device.Path;
		hid_close(Handle);
	}
}

TEST_F(HidApiTest, MissingSystemLibraryMeansNoRealDevices)
{
	// SetUp chose no library at all; this covers the other case, a name that is set but cannot be
	// loaded.
	FHidRawLibrary::Get().SetLibraryFileName("libhidapi-hidraw-absent.so.0");
	EXPECT_FALSE(FHidRawLibrary::Get().IsAvailable());
	FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 4);
	// Initialising still reports success, because a missing library only means there are no real
	// devices.
	EXPECT_EQ(hid_init(), 0);
	EXPECT_EQ(Enumerate().size(), 1u);
	// The path is in the form made for a real device, but there is no library to open it through.
	EXPECT_EQ(hid_open_path(FHidDevicePath::MakeWindowsPath(0x3F5B, 1, 4, FHidDevicePath::MakeRealDeviceInstance("/dev/hidraw0")).c_str()),
		nullptr);
	EXPECT_EQ(hid_exit(), 0);
}

TEST_F(HidApiTest, RealDevicesAreListedInWindowsForm)
{
	FHidRawLibrary::Get().SetLibraryFileName(FHidRawLibrary::DefaultFileName);
	// Whether this test runs depends on the machine, so a missing library skips it instead of
	// failing.
	if (!FHidRawLibrary::Get().IsAvailable())
	{
		GTEST_SKIP() << "the system's hidapi is not installed";
	}
	EXPECT_EQ(hid_init(), 0);
	// No virtual device is plugged in, so whatever is listed is real; on a machine without HID
	// devices the loop checks nothing.
	for (const FListedDevice& Device : Enumerate())
	{
		EXPECT_EQ(Device.Path.rfind("\\\\?\\hid#vid_", 0), 0u) << Device.Path;
		std::string RealPath;
		EXPECT_TRUE(FHidDevicePath::DecodeRealPath(Device.Path, RealPath)) << Device.Path;
	}
	// A real device's path that no longer exists simply fails to open.
	EXPECT_EQ(hid_open_path(FHidDevicePath::MakeWindowsPath(0x3F5B, 1, 4, FHidDevicePath::MakeRealDeviceInstance("/dev/hidraw-gone")).c_str()),
		nullptr);
	EXPECT_EQ(hid_exit(), 0);
}

// Needs no fixture, since it only converts strings and touches neither the bus nor the library.
TEST(HidDevicePathTest, RealPathsMapBackInAnyCase)
{
	const std::string Path = FHidDevicePath::MakeWindowsPath(0x3F5B, 0x0001, 4, FHidDevicePath::MakeRealDeviceInstance("/dev/hidraw3"));
	std::string Upper = Path;
	for (char& Character : Upper)
	{
		Character = static_cast<char>(std::toupper(static_cast<unsigned char>(Character)));
	}
	// The upper-case copy must still give the lower-case /dev/hidraw3, so the real path has to
	// survive a change of case in the text that carries it.
	for (const std::string& Text : {Path, Upper})
	{
		std::string RealPath;
		ASSERT_TRUE(FHidDevicePath::DecodeRealPath(Text, RealPath)) << Text;
		EXPECT_EQ(RealPath, "/dev/hidraw3");
	}
	// Near misses that must be refused, among them an odd number of hex digits (2f6), a zero byte
	// (2f00), letters that are not hex (zz), a 2 where real devices have a 1, a bare device path
	// and a text that stops right after the digits.
	const char* const NotReal[] = {"", "\\\\?\\hid#", "\\\\?\\hid#vid_3f5b#1&#x", "\\\\?\\hid#vid_3f5b#1&2f6&0#x",
		"\\\\?\\hid#vid_3f5b#1&2f00&0#x", "\\\\?\\hid#vid_3f5b#1&zz&0#x", "\\\\?\\hid#vid_3f5b#2&2f64&0#x", "/dev/hidraw3",
		"\\\\?\\hid#vid_3f5b#1&2f64"};
	for (const char* Text : NotReal)
	{
		std::string RealPath;
		EXPECT_FALSE(FHidDevicePath::DecodeRealPath(Text, RealPath)) << Text;
	}
}
}
