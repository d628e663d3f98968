/*
 * Holds the process-wide application state behind FApp and the exit functions. Project name, frame
 * times and flags live in one plain FAppState reached through AppState(), with no locking. The
 * exit request, its status and the process-exiting mark are atomics, so one thread can raise them
 * while another polls.
 */
#include "Misc/App.h"

#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "HAL/PlatformTime.h"

#include <atomic>

uint64 GFrameCounter = 0;
uint32 GFrameNumber = 0;
bool GIsEditor = false;
// Read while statics are initialised, so it marks the load of this code and not the first frame.
double GStartTime = FPlatformTime::Seconds();

namespace
{
	struct FAppState
	{
		// Set by the host that runs a project; the engine knows none of its own.
		FString ProjectName;
		double DeltaTime = 1.0 / 30.0;
		double CurrentTime = 0.0;
		double LastTime = 0.0;
		double FixedDeltaTime = 1.0 / 30.0;
		bool bUseFixedTimeStep = false;
		bool bBenchmarking = false;
	};

	// The local static is built on first use, so FApp also works when called from another static's
	// constructor.
	FAppState& AppState()
	{
		static FAppState Instance;
		return Instance;
	}

	std::atomic<bool> GExitRequested{false};
	std::atomic<int32> GExitStatus{0};
	std::atomic<bool> GProcessExiting{false};
}

void RequestEngineExit(const TCHAR* ReasonString)
{
	GExitRequested.store(true);
}

void RequestEngineExitWithStatus(const TCHAR* ReasonString, int32 ExitStatus)
{
	// The status goes in before the request: a thread that sees the request then reads this status
	// and not the initial 0.
	GExitStatus.store(ExitStatus);
	RequestEngineExit(ReasonString);
}

bool IsEngineExitRequested()
{
	return GExitRequested.load();
}

int32 GetEngineExitStatus()
{
	return GExitStatus.load();
}

void MarkProcessExiting()
{
	GProcessExiting.store(true);
}

bool IsProcessExiting()
{
	return GProcessExiting.load();
}

const TCHAR* LexToString(EBuildConfiguration Configuration)
{
	switch (Configuration)
	{
	case EBuildConfiguration::Debug: return TEXT("Debug");
	case EBuildConfiguration::DebugGame: return TEXT("DebugGame");
	case EBuildConfiguration::Development: return TEXT("Development");
	case EBuildConfiguration::Shipping: return TEXT("Shipping");
	case EBuildConfiguration::Test: return TEXT("Test");
	default: return TEXT("Unknown");
	}
}

// The pointer leads into the stored string and is good only until the next SetProjectName.
const TCHAR* FApp::GetProjectName() { return *AppState().ProjectName; }
void FApp::SetProjectName(const TCHAR* InProjectName) { AppState().ProjectName = InProjectName ? InProjectName : TEXT(""); }

EBuildConfiguration FApp::GetBuildConfiguration()
{
#ifdef NDEBUG
	return EBuildConfiguration::Development;
#else
	return EBuildConfiguration::Debug;
#endif
}

FString FApp::GetBuildVersion() { return FString(TEXT("Quillark-Linux")); }
bool FApp::IsUnattended() { return FParse::Param(FCommandLine::Get(), TEXT("unattended")); }
bool FApp::IsBenchmarking() { return AppState().bBenchmarking; }
void FApp::SetBenchmarking(bool bVal) { AppState().bBenchmarking = bVal; }
double FApp::GetDeltaTime() { return AppState().DeltaTime; }
void FApp::SetDeltaTime(double Seconds) { AppState().DeltaTime = Seconds; }
double FApp::GetCurrentTime() { return AppState().CurrentTime; }
void FApp::SetCurrentTime(double Seconds) { AppState().CurrentTime = Seconds; }
double FApp::GetLastTime() { return AppState().LastTime; }
// Call this before SetCurrentTime in a frame; afterwards both times would be equal and the
// previous one lost.
void FApp::UpdateLastTime() { AppState().LastTime = AppState().CurrentTime; }
bool FApp::UseFixedTimeStep() { return AppState().bUseFixedTimeStep; }
void FApp::SetUseFixedTimeStep(bool bVal) { AppState().bUseFixedTimeStep = bVal; }
double FApp::GetFixedDeltaTime() { return AppState().FixedDeltaTime; }
void FApp::SetFixedDeltaTime(double Seconds) { AppState().FixedDeltaTime = Seconds; }
