/*
 * Keeps the registry that turns a subsystem name into a live object. Platforms register a factory
 * under a name; the first lookup runs it and caches the instance, and later lookups return that
 * same one until the name is registered again or removed. The static functions of IOnlineSubsystem
 * forward to the loaded module, where NAME_None stands for the default name in lookups.
 */
#include "OnlineSubsystemModule.h"

#include "Misc/ConfigCacheIni.h"
#include "Modules/ModuleManager.h"
#include "OnlineSubsystemImpl.h"
#include "OnlineSubsystemLog.h"

IMPLEMENT_MODULE(FOnlineSubsystemModule, OnlineSubsystem)
DEFINE_LOG_CATEGORY(LogOnline);

namespace
{
const TCHAR* const NullSubsystemName = TEXT("Null");

// A missing config, an absent key and an empty value all give NAME_None; with that as the default,
// lookups without a name return null.
FName ReadConfiguredName(const TCHAR* Key)
{
	FString Value;
	if (GConfig && GConfig->GetString(TEXT("OnlineSubsystem"), Key, Value, GEngineIni) && !Value.IsEmpty())
	{
		return FName(*Value);
	}
	return NAME_None;
}
}

FOnlineSubsystemModule& FOnlineSubsystemModule::Get()
{
	return FModuleManager::LoadModuleChecked<FOnlineSubsystemModule>(TEXT("OnlineSubsystem"));
}

void FOnlineSubsystemModule::StartupModule()
{
	RegisterPlatformService(NullSubsystemName,
		[](FName Name) -> IOnlineSubsystemPtr { return MakeShared<FOnlineSubsystemNull, ESPMode::ThreadSafe>(Name); });
	ReloadConfiguredNames();
}

void FOnlineSubsystemModule::ShutdownModule()
{
	Instances.Empty();
	Factories.Empty();
}

void FOnlineSubsystemModule::ReloadConfiguredNames()
{
	DefaultName = ReadConfiguredName(TEXT("DefaultPlatformService"));
	NativeName = ReadConfiguredName(TEXT("NativePlatformService"));
}

void FOnlineSubsystemModule::RegisterPlatformService(FName SubsystemName, FOnlineSubsystemFactory Factory)
{
	// Drops any instance the previous factory made, so the next lookup builds one with the new
	// factory.
	Instances.Remove(SubsystemName);
	Factories.Add(SubsystemName, MoveTemp(Factory));
}

void FOnlineSubsystemModule::UnregisterPlatformService(FName SubsystemName)
{
	Instances.Remove(SubsystemName);
	Factories.Remove(SubsystemName);
}

IOnlineSubsystem* FOnlineSubsystemModule::GetOnlineSubsystem(FName SubsystemName)
{
	const FName Name = SubsystemName.IsNone() ? DefaultName : SubsystemName;
	if (Name.IsNone())
	{
		return nullptr;
	}
	if (IOnlineSubsystemPtr* Existing = Instances.Find(Name))
	{
		return Existing->Get();
	}
	FOnlineSubsystemFactory* Factory = Factories.Find(Name);
	if (!Factory)
	{
		return nullptr;
	}
	IOnlineSubsystemPtr Created = (*Factory)(Name);
	// A failed creation is not cached, so the next lookup tries the factory again.
	if (!Created.IsValid())
	{
		return nullptr;
	}
	// The map keeps an owning reference; the caller gets a plain pointer that does not extend the
	// object's life.
	Instances.Add(Name, Created);
	return Created.Get();
}

// True only once a lookup has created the instance: a registered factory alone gives false, and
// asking here creates nothing.
bool FOnlineSubsystemModule::IsOnlineSubsystemLoaded(FName SubsystemName) const
{
	return Instances.Contains(SubsystemName.IsNone() ? DefaultName : SubsystemName);
}

IOnlineSubsystem* IOnlineSubsystem::Get(const FName& SubsystemName)
{
	return FOnlineSubsystemModule::Get().GetOnlineSubsystem(SubsystemName);
}

bool IOnlineSubsystem::IsLoaded(const FName& SubsystemName)
{
	return FOnlineSubsystemModule::Get().IsOnlineSubsystemLoaded(SubsystemName);
}

void IOnlineSubsystem::ChangeDefaultSubsystem(const FName& SubsystemName)
{
	FOnlineSubsystemModule::Get().ChangeDefaultSubsystem(SubsystemName);
}

void IOnlineSubsystem::ChangeNativeSubsystem(const FName& SubsystemName)
{
	FOnlineSubsystemModule::Get().ChangeNativeSubsystem(SubsystemName);
}

FName IOnlineSubsystem::GetDefaultSubsystemName()
{
	return FOnlineSubsystemModule::Get().GetDefaultSubsystemName();
}

FName IOnlineSubsystem::GetNativeSubsystemName()
{
	return FOnlineSubsystemModule::Get().GetNativeSubsystemName();
}
