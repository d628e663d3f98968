#include "Misc/App.h"

#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

#include <atomic>

uint64 GFrameCounter = 0;
bool GIsEditor = false;

namespace
{
	struct FAppState
	{
		FString ProjectName = TEXT("Quillark");
		double DeltaTime = 1.0 / 30.0;
		double CurrentTime = 0.0;
		double LastTime = 0.0;
		double FixedDeltaTime = 1.0 / 30.0;
		bool bUseFixedTimeStep = false;
		bool bBenchmarking = false;
	};

	FAppState& State()
	{
		static FAppState Instance;
		return Instance;
	}

	std::atomic<bool> GExitRequested{false};
}

void RequestEngineExit(const TCHAR* ReasonString)
{
	GExitRequested.store(true);
}

bool IsEngineExitRequested()
{
	return GExitRequested.load();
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

const TCHAR* FApp::GetProjectName() { return *State().ProjectName; }
void FApp::SetProjectName(const TCHAR* InProjectName) { State().ProjectName = InProjectName ? InProjectName : TEXT(""); }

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
bool FApp::IsBenchmarking() { return State().bBenchmarking; }
void FApp::SetBenchmarking(bool bVal) { State().bBenchmarking = bVal; }
double FApp::GetDeltaTime() { return State().DeltaTime; }
void FApp::SetDeltaTime(double Seconds) { State().DeltaTime = Seconds; }
double FApp::GetCurrentTime() { return State().CurrentTime; }
void FApp::SetCurrentTime(double Seconds) { State().CurrentTime = Seconds; }
double FApp::GetLastTime() { return State().LastTime; }
void FApp::UpdateLastTime() { State().LastTime = State().CurrentTime; }
bool FApp::UseFixedTimeStep() { return State().bUseFixedTimeStep; }
void FApp::SetUseFixedTimeStep(bool bVal) { State().bUseFixedTimeStep = bVal; }
double FApp::GetFixedDeltaTime() { return State().FixedDeltaTime; }
void FApp::SetFixedDeltaTime(double Seconds) { State().FixedDeltaTime = Seconds; }
