#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "MinimapObject.generated.h"

class UStaticMinimapIconSettings;

// The icon an object shows on the minimap.
UENUM(BlueprintType)
enum class EMinimapObjectType : uint8
{
	None = 0,
	Player = 1,
	Collectible = 3,
	Door = 4,
	Teleport = 5,
	Shop = 8,
	ChestUnopened = 9,
	UnknownPointOfInterest = 11,
	DeadPlayer = 14,
	HookshotTarget = 15,
	RemotePlayer = 23,
};

// When the map shows an icon.
UENUM(BlueprintType)
enum class EMinimapIconVisibilitySetting : uint8
{
	AlwaysVisible = 0,
	VisibleWhenRoomIsVisible = 1,
	TemporaryNotVisible = 5,
};

// Shows its owner on the minimap.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMinimapObject : public USceneComponent
{
	GENERATED_BODY()

public:
	// The map draws a trail behind the owner.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	bool bLeaveTrail = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	EMinimapObjectType ObjectType = EMinimapObjectType::None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	EMinimapIconVisibilitySetting VisibilityUpdateMode = EMinimapIconVisibilitySetting::AlwaysVisible;

	// The most trail points the map keeps for the owner.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	int32 MaxTrailCount = 0;

	// The icon does not move with its owner.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	bool bIconIsStatic = false;

	// The icon follows ObjectType's settings.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	bool bAutomaticIconBasedOnType = false;

	// The rooms the object belongs to and leads to (a door's two rooms); -1 for none.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	int32 RoomIndex = -1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	int32 ReferredRoomIndex = -1;

	// The icon's look, for an icon not chosen by its type.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetSettingsAsset(UStaticMinimapIconSettings* Settings) { SettingsAsset = Settings; }
	UFUNCTION(BlueprintPure, Category = "Minimap")
	UStaticMinimapIconSettings* GetSettingsAsset() const { return SettingsAsset; }

private:
	UPROPERTY(Transient)
	UStaticMinimapIconSettings* SettingsAsset = nullptr;
};
