#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

#include <atomic>
#include <mutex>

// The process-wide log (GLog): prints each line to stdout and hands it to every added device.
class CORE_API FOutputDeviceRedirector final : public FOutputDevice
{
public:
	static constexpr int32 MaxDevices = 64;

	constexpr FOutputDeviceRedirector() = default;

	static FOutputDeviceRedirector* Get();

	void AddOutputDevice(FOutputDevice* Device);
	void RemoveOutputDevice(FOutputDevice* Device);
	bool IsRedirectingTo(FOutputDevice* Device) const;
	// Stdout printing can be turned off, for example by a test that checks what it captured.
	void SetStdOutEnabled(bool bEnabled) { bStdOut.store(bEnabled); }
	bool IsStdOutEnabled() const { return bStdOut.load(); }

	using FOutputDevice::Serialize;
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	void Flush() override;
	bool CanBeUsedOnAnyThread() const override { return true; }

private:
	static void PrintToStdOut(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category);

	mutable std::mutex Mutex;
	FOutputDevice* Devices[MaxDevices] = {};
	int32 NumDevices = 0;
	std::atomic<bool> bStdOut{true};
};
