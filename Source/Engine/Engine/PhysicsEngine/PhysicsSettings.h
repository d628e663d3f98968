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
// names given to surface types (+PhysicalSurfaces=(Type=SurfaceType1,Name="Rock")) and whether
// meshes keep their face remap table.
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

	// Meshes keep no table from collision faces back to their source faces, so a query asking
	// for the face index gets nothing useful (bSuppressFaceRemapTable=True).
	UPROPERTY(Config)
	bool bSuppressFaceRemapTable = false;

private:
	// The engine ini the settings were read from; read again once it changes.
	FString LoadedFromIni;
	bool bLoaded = false;
};
