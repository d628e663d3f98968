#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CorvainRHISettings.generated.h"

UENUM(BlueprintType)
enum class ERHIValues : uint8
{
	UNSUPPORTED = 0,
	D3D11 = 1,
	D3D12 = 2,
};

/**
 * The graphics interface the engine runs now and the one it is configured to start with next
 * time, for the graphics settings page. The configuration is the generated "WindowsNoEditor"
 * engine ini; a change is written to disk at once (that one key only) and takes effect at the
 * next start. One instance per process (GetSettings).
 */
UCLASS(BlueprintType)
class QUILLARK_API UCorvainRHISettings : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Graphics")
	static UCorvainRHISettings* GetSettings();

protected:
	UFUNCTION(BlueprintPure, Category = "Graphics")
	ERHIValues GetActiveGraphicsRHI() const;

	UFUNCTION(BlueprintPure, Category = "Graphics")
	ERHIValues GetDefaultGraphicsRHI() const;

	// Anything but D3D11 configures D3D12.
	UFUNCTION(BlueprintCallable, Category = "Graphics")
	void SetDefaultGraphicsRHI(ERHIValues RHI);

	// True when the configured interface is the running one. The menus read it this way round.
	UFUNCTION(BlueprintPure, Category = "Graphics")
	bool IsDefaultRHIDirty() const;

private:
	static FString LoadTargetSettingsIni();
};
