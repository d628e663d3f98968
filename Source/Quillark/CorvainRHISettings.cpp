/*
 * Reads the running graphics interface from the engine's RHI object and the configured one from an
 * ini file, and maps both to ERHIValues so that they can be compared. Each access to the
 * configuration first calls LoadTargetSettingsIni, which gives the file name under which GConfig
 * knows that ini.
 */
#include "CorvainRHISettings.h"

#include "Misc/ConfigCacheIni.h"
#include "UObject/Class.h"
#include "Misc/Paths.h"
#include "RHI/DynamicRHI.h"

namespace
{
const TCHAR* const TargetSettingsSection = TEXT("/Script/WindowsTargetPlatform.WindowsTargetSettings");
const TCHAR* const DefaultGraphicsRHIKey = TEXT("DefaultGraphicsRHI");
const TCHAR* const DX11Value = TEXT("DefaultGraphicsRHI_DX11");
const TCHAR* const DX12Value = TEXT("DefaultGraphicsRHI_DX12");
}

UCorvainRHISettings* UCorvainRHISettings::GetSettings()
{
	static UCorvainRHISettings* Settings = nullptr;
	if (!Settings)
	{
		Settings = NewObject<UCorvainRHISettings>(StaticClass());
		// The static pointer is invisible to the garbage collector; without the root reference the
		// object would be collected and the pointer left dangling.
		Settings->AddToRoot();
	}
	return Settings;
}

FString UCorvainRHISettings::LoadTargetSettingsIni()
{
	FString IniFilename;
	const FString GeneratedDir = FPaths::GeneratedConfigDir();
	// Fills IniFilename. A file already loaded is not read again, so a value set earlier in this
	// run is still seen.
	FConfigCacheIni::LoadGlobalIniFile(IniFilename, TEXT("Engine"), TEXT("WindowsNoEditor"), false, false, true, *GeneratedDir);
	return IniFilename;
}

ERHIValues UCorvainRHISettings::GetActiveGraphicsRHI() const
{
	const FString Name = GDynamicRHI->GetName();
	if (Name.Equals(TEXT("D3D11"), ESearchCase::IgnoreCase))
	{
		return ERHIValues::D3D11;
	}
	return Name.Equals(TEXT("D3D12"), ESearchCase::IgnoreCase) ? ERHIValues::D3D12 : ERHIValues::UNSUPPORTED;
}

ERHIValues UCorvainRHISettings::GetDefaultGraphicsRHI() const
{
	const FString IniFilename = LoadTargetSettingsIni();
	FString Value;
	// A missing key is reported as UNSUPPORTED, just like a value that is neither of the two known
	// names.
	if (!GConfig->GetString(TargetSettingsSection, DefaultGraphicsRHIKey, Value, IniFilename))
	{
		return ERHIValues::UNSUPPORTED;
	}
	if (Value.Equals(DX11Value, ESearchCase::IgnoreCase))
	{
		return ERHIValues::D3D11;
	}
	return Value.Equals(DX12Value, ESearchCase::IgnoreCase) ? ERHIValues::D3D12 : ERHIValues::UNSUPPORTED;
}

void UCorvainRHISettings::SetDefaultGraphicsRHI(ERHIValues RHI)
{
	const FString IniFilename = LoadTargetSettingsIni();
	GConfig->SetString(TargetSettingsSection, DefaultGraphicsRHIKey, RHI == ERHIValues::D3D11 ? DX11Value : DX12Value, IniFilename);
	if (FConfigFile* File = GConfig->Find(IniFilename))
	{
		// Writes the value held in memory, so SetString has to come first.
		File->UpdateSinglePropertyInSection(*IniFilename, DefaultGraphicsRHIKey, TargetSettingsSection);
	}
}

bool UCorvainRHISettings::IsDefaultRHIDirty() const
{
	// Two UNSUPPORTED answers also count as equal: with another interface running and no key in
	// the ini the result is true.
	return GetDefaultGraphicsRHI() == GetActiveGraphicsRHI();
}
