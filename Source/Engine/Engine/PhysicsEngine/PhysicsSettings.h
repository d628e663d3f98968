#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"
#include "PhysicsSettings.generated.h"

// The project's name of one physical surface type.
USTRUCT()
struct ENGINE_API FPhysicalSurfaceName
{
	GENERATED_BODY()

	UPROPERTY()
	TEnumAsByte<EPhysicalSurface> Type = SurfaceType_Default;

	UPROPERTY()
	FName Name;
};

// The project's physics settings, from [/Script/Engine.PhysicsSettings] of the engine ini: the
// names given to surface types (+PhysicalSurfaces=(Type=SurfaceType1,Name="Rock")).
UCLASS(Config = Engine, DefaultConfig)
class ENGINE_API UPhysicsSettings : public UObject
{
	GENERATED_BODY()

public:
	static UPhysicsSettings* Get();

	// The configured name of the surface type; none when the project names it nowhere.
	FName GetSurfaceName(EPhysicalSurface Surface) const;
	// Reads the config again (after it changed).
	void LoadSurfaceConfig();

	UPROPERTY(Config)
	TArray<FPhysicalSurfaceName> PhysicalSurfaces;

private:
	// The engine ini the settings were read from; read again once it changes.
	FString LoadedFromIni;
	bool bLoaded = false;
};
