#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "OnlineSubsystem.h"

using FOnlineSubsystemFactory = TFunction<IOnlineSubsystemPtr(FName /*SubsystemName*/)>;

// The "OnlineSubsystem" module: the registry of platform services by name. The default and
// native names start from "[OnlineSubsystem] DefaultPlatformService" and
// "NativePlatformService" of the engine ini.
class ONLINESUBSYSTEM_API FOnlineSubsystemModule : public IModuleInterface
{
public:
	static FOnlineSubsystemModule& Get();

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	void RegisterPlatformService(FName SubsystemName, FOnlineSubsystemFactory Factory);
	void UnregisterPlatformService(FName SubsystemName);

	// NAME_None means the default subsystem.
	IOnlineSubsystem* GetOnlineSubsystem(FName SubsystemName = NAME_None);
	bool IsOnlineSubsystemLoaded(FName SubsystemName) const;

	FName GetDefaultSubsystemName() const { return DefaultName; }
	FName GetNativeSubsystemName() const { return NativeName; }
	void ChangeDefaultSubsystem(FName SubsystemName) { DefaultName = SubsystemName; }
	void ChangeNativeSubsystem(FName SubsystemName) { NativeName = SubsystemName; }
	// Back to the configured names.
	void ReloadConfiguredNames();

private:
	TMap<FName, FOnlineSubsystemFactory> Factories;
	TMap<FName, IOnlineSubsystemPtr> Instances;
	FName DefaultName;
	FName NativeName;
};
