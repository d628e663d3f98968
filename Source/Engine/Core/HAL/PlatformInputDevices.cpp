/*
 * Finds the attached game controllers by walking /dev/input: the event numbers are collected and
 * sorted first, then each node is opened, probed through libevdev and closed again before the
 * next. An active fixture takes the place of that walk, so no device is touched while it is set.
 * Both paths append to the caller's array and leave its earlier entries alone. The fixture is one
 * unlocked process-wide object, which stays in force until it is cleared.
 */
#include "HAL/PlatformInputDevices.h"

#include "Misc/Guid.h"

#include <libevdev/libevdev.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// More event devices than any machine has; bounds the walk over the directory.
constexpr int32 MaxEventDevices = 512;

struct FInputDeviceFixture
{
	bool bActive = false;
	bool bFailAfterList = false;
	TArray<FGuid> ProductIds;
};

FInputDeviceFixture& Fixture()
{
	static FInputDeviceFixture Instance;
	return Instance;
}

// "eventN" names, sorted by N so the order follows the kernel's numbering.
std::vector<int> ListEventDeviceNumbers(DIR* Directory)
{
	std::vector<int> Numbers;
	while (const dirent* Entry = readdir(Directory))
	{
		// At the cap the loop still reads to the end of the directory but adds nothing more.
		if (std::strncmp(Entry->d_name, "event", 5) != 0 || Numbers.size() >= static_cast<size_t>(MaxEventDevices))
		{
			continue;
		}
		char* End = nullptr;
		const long Number = std::strtol(Entry->d_name + 5, &End, 10);
		// "event12" gives 12. A bare "event" leaves End where the digits should start and
		// "event3x" stops at the x, so both are refused. The upper bound keeps the cast to int
		// lossless.
		if (End != Entry->d_name + 5 && *End == '\0' && Number >= 0 && Number < 1 << 20)
		{
			Numbers.push_back(static_cast<int>(Number));
		}
	}
	std::sort(Numbers.begin(), Numbers.end());
	return Numbers;
}

// A game controller has the gamepad or joystick button range; keyboards and mice have neither.
bool IsGameController(const libevdev* Device)
{
	return libevdev_has_event_type(Device, EV_KEY)
		&& (libevdev_has_event_code(Device, EV_KEY, BTN_GAMEPAD) || libevdev_has_event_code(Device, EV_KEY, BTN_JOYSTICK));
}

void AppendIfGameController(int Number, TArray<FGuid>& OutProductIds)
{
	const std::string Path = "/dev/input/event" + std::to_string(Number);
	const int Descriptor = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (Descriptor < 0)
	{
		return;
	}
	libevdev* Device = nullptr;
	if (libevdev_new_from_fd(Descriptor, &Device) == 0)
	{
		if (IsGameController(Device))
		{
			OutProductIds.Add(FPlatformInputDevices::MakeProductId(static_cast<uint16>(libevdev_get_id_vendor(Device)), static_cast<uint16>(libevdev_get_id_product(Device))));
		}
		// libevdev_free leaves the descriptor open, so it is closed separately below, also when no
		// device could be made from it.
		libevdev_free(Device);
	}
	close(Descriptor);
}
} // namespace

bool FPlatformInputDevices::EnumerateGameControllers(TArray<FGuid>& OutProductIds)
{
	const FInputDeviceFixture& Current = Fixture();
	if (Current.bActive)
	{
		OutProductIds.Append(Current.ProductIds);
		return !Current.bFailAfterList;
	}
	DIR* Directory = opendir("/dev/input");
	if (Directory == nullptr)
	{
		return false;
	}
	const std::vector<int> Numbers = ListEventDeviceNumbers(Directory);
	closedir(Directory);
	for (const int Number : Numbers)
	{
		AppendIfGameController(Number, OutProductIds);
	}
	return true;
}

FGuid FPlatformInputDevices::MakeProductId(uint16 VendorId, uint16 ProductId)
{
	// Vendor 0x1234 with product 0xABCD gives 0xABCD1234. The cast comes before the shift because
	// a uint16 would promote to a signed int, which a high product id overflows.
	return FGuid((static_cast<uint32>(ProductId) << 16) | VendorId, 0, 0, 0);
}

void FPlatformInputDevices::SetFixture(const TArray<FGuid>& ProductIds, bool bFailAfterList)
{
	FInputDeviceFixture& Current = Fixture();
	Current.bActive = true;
	Current.bFailAfterList = bFailAfterList;
	Current.ProductIds = ProductIds;
}

void FPlatformInputDevices::ClearFixture()
{
	Fixture() = FInputDeviceFixture();
}
