#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "UI/Map/MinimapIconSettings.h"
#include "UObject/ScriptInterface.h"
#include "MinimapObject.generated.h"

class AMinimapIcon;
class IDespawnableActorSerializer;
class UStaticMinimapIconSettings;

// The icon an object shows on the minimap.
UENUM(BlueprintType)
enum class EMinimapObjectType : uint8
{
	None = 0,
	Player = 1,
	Enemy = 2,
	Collectible = 3,
	Door = 4,
	Teleport = 5,
	InactiveTeleport = 6,
	EnemyElite = 7,
	Shop = 8,
	ChestUnopened = 9,
	ChestLocked = 10,
	UnknownPointOfInterest = 11,
	BossRoom = 12,
	Home = 13,
	DeadPlayer = 14,
	HookshotTarget = 15,
	Ping = 16,
	Ghost = 17,
	SocialItem = 18,
	Device = 19,
	Elevator = 20,
	Shrine = 21,
	Objective = 22,
	RemotePlayer = 23,
	_COUNT_ = 24 UMETA(Hidden),
};

// When the map shows an icon.
UENUM(BlueprintType)
enum class EMinimapIconVisibilitySetting : uint8
{
	AlwaysVisible = 0,
	VisibleWhenRoomIsVisible = 1,
	NeverVisible = 2,
	UnknownUntilPlayerNear = 3,
	UnknownUntilPlayerNearAlwaysVisible = 4,
	TemporaryNotVisible = 5,
};

// Shows its owner on the minimap through its icon actor. IconGuid ties the object to its icon
// across a despawn: a despawned owner leaves a detachable icon on the map under that GUID, and the
// respawned owner (its state brings the GUID back) claims it again.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMinimapObject : public USceneComponent
{
	GENERATED_BODY()

public:
	UMinimapObject();

	// An authority (or unreplicated) owner's object gets its icon GUID and joins its owner's
	// despawn state.
	virtual void InitializeComponent() override;

	// The type the map shows: ObjectType while the mode lets the icon be seen, else None.
	EMinimapObjectType GetObjectType() const;

	// On despawn the icon may stay on the map as a detached icon.
	UPROPERTY(EditDefaultsOnly, Category = "Minimap")
	bool bAllowIconDetach = true;

	// The icon that shows this object.
	UPROPERTY(Transient)
	AMinimapIcon* IconActor = nullptr;

	UPROPERTY(Transient)
	FGuid IconGuid;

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
	// A look of the object's own that wins over its settings asset from now on.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetOverrideIconSettings(const FMinimapIconSettings& InOverrideIconSettings);
	bool AreIconSettingsOverridden() const { return bIconSettingsOverridden; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	FMinimapIconSettings OverrideIconSettings;

protected:
	// The despawn state: the icon GUID, the mode, the type and the settings asset. A despawn
	// leaves a detachable icon on the map; a restore claims the detached icon of its GUID.
	UFUNCTION()
	void SerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

private:
	void ClaimDetachedIcon();

	UPROPERTY(Transient)
	UStaticMinimapIconSettings* SettingsAsset = nullptr;
	UPROPERTY(EditAnywhere, Category = "Minimap")
	bool bIconSettingsOverridden = false;
};
