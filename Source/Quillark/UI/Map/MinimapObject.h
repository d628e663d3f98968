#pragma once

#include "CoreMinimal.h"
#include "AggregateTick/ZRNAggregateTickHandle.h"
#include "Components/SphereComponent.h"
#include "Game/LevelGen/LevelGenLocatorSpawnInfoInterface.h"
#include "Misc/Guid.h"
#include "UI/Map/MinimapIconSettings.h"
#include "UObject/ScriptInterface.h"
#include "MinimapObject.generated.h"

class AActor;
class AMinimapIcon;
class AMinimapPainter;
class IDespawnableActorSerializer;
class UPrimitiveComponent;
class UStaticMinimapIconSettings;
enum class EBiome : uint8;
enum class EBiomeState : uint8;
struct FHitResult;

// What an object is on the minimap.
UENUM(BlueprintType)
enum class EMinimapObjectType : uint8
{
	NONE = 0,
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

/**
 * Puts its owner on the minimap: what it is there (type and look), which room it belongs to,
 * when its icon may be seen and which icon actor shows it. Each machine spawns (or claims) its
 * own icon once the painter exists; IconGuid, set by the authority and replicated, links the
 * object to its icon across a despawn, a detach and the network: a despawned owner leaves a
 * detached icon under that GUID, and the returning owner claims it back. The sphere is only a
 * reveal trigger for the objects that stay unknown until a player comes near.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMinimapObject : public USphereComponent, public ILevelGenLocatorSpawnInfoInterface
{
	GENERATED_BODY()

public:
	UMinimapObject();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void InitializeComponent() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	// The tick runs in the aggregate tick handler's pass, switched through its handle.
	virtual void RegisterComponentTickFunctions(bool bRegister) override;
	virtual void SetComponentTickEnabled(bool bEnabled) override;

	// A room index or referred room index below 0 leaves that index as it is.
	virtual void SetRadudSpawnInfo(int32 InRoomIndex, int32 InReferredRoomIndex, ULevelGenRoomLocator* OriginalLocator) override;

	// Sets ObjectType only: an automatic icon notices on its next tick, clients in the rep-notify.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetObjectType(EMinimapObjectType NewType);
	// The type the map shows: ObjectType while the icon may be seen, UnknownPointOfInterest while
	// it is unknown, else NONE.
	UFUNCTION(BlueprintPure, Category = "Minimap")
	EMinimapObjectType GetObjectType() const;
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetSettingsAsset(UStaticMinimapIconSettings* NewSettingsAsset);
	UStaticMinimapIconSettings* GetSettingsAsset() const { return SettingsAsset; }
	// A look of the object's own that wins over its settings asset until DisableIconOverride.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetOverrideIconSettings(const FMinimapIconSettings& InOverrideIconSettings);
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void DisableIconOverride();
	UFUNCTION(BlueprintPure, Category = "Minimap")
	bool GetIconSettingsOverridden() const { return bIconSettingsOverridden; }
	// Counted requests: the icon shows highlighted while one is open.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void RequestHighLightEnable();
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void RequestHighLightDisable();
	UFUNCTION(BlueprintPure, Category = "Minimap")
	bool IsHighlighted() const { return HighlightRequests > 0; }
	// The icon ticks after the owner and the painter after the icon (true), or as before.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetMinimapIconTickSyncedToMinimap(bool synced);
	// Empties the icon's trail.
	void ClearTrail();

	// The icon's look (its settings, the displayed type) from the override or the settings asset.
	void RefreshIconSettings();
	// The owner's machine does not own it: a replicated owner without authority.
	bool IsClientCopy() const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Replicated, Category = "Minimap", meta = (ExposeOnSpawn = "true"))
	EMinimapIconVisibilitySetting VisibilityUpdateMode = EMinimapIconVisibilitySetting::AlwaysVisible;
	UPROPERTY(EditAnywhere, Category = "Minimap")
	float RevealRadius = 750.f;
	// The icon stays where it was first placed.
	UPROPERTY(EditAnywhere, Category = "Minimap")
	bool bIconIsStatic = false;
	// The icon takes its look from the painter's table for its type.
	UPROPERTY(EditAnywhere, Category = "Minimap")
	bool bAutomaticIconBasedOnType = true;
	UPROPERTY(EditAnywhere, Category = "Minimap")
	bool bLeaveTrail = false;
	UPROPERTY(EditAnywhere, Category = "Minimap")
	float DistanceBetweenTrailItems = 500.f;
	UPROPERTY(EditAnywhere, Category = "Minimap")
	int32 MaxTrailCount = 40;
	// Share of the trail ring scaled down towards its tail.
	UPROPERTY(EditAnywhere, Category = "Minimap")
	float TrailFadePercent = 0.2f;
	// On despawn the icon may stay on the map as a detached icon.
	UPROPERTY(EditDefaultsOnly, Category = "Minimap")
	bool bAllowIconDetach = true;
	// The owner's room, -1 until resolved, and a second room it belongs to (a locator's referred
	// room), -1 for none.
	UPROPERTY(VisibleAnywhere, Replicated, Category = "Minimap")
	int32 RoomIndex = -1;
	UPROPERTY(VisibleAnywhere, Replicated, Category = "Minimap")
	int32 ReferredRoomIndex = -1;
	UPROPERTY(Transient)
	AMinimapIcon* IconActor = nullptr;
	UPROPERTY(Transient)
	AMinimapPainter* MinimapPainter = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, ReplicatedUsing = OnRep_ObjectType, Category = "Minimap")
	EMinimapObjectType ObjectType = EMinimapObjectType::NONE;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, ReplicatedUsing = OnRep_SettingsAsset, Category = "Minimap")
	UStaticMinimapIconSettings* SettingsAsset = nullptr;
	UPROPERTY(EditAnywhere, ReplicatedUsing = OnRep_SettingsOverridden, Category = "Minimap")
	bool bIconSettingsOverridden = false;

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, ReplicatedUsing = OnRep_OverrideIconSettings, Category = "Minimap")
	FMinimapIconSettings OverrideIconSettings;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Minimap")
	int32 HighlightRequests = 0;
	UPROPERTY(Transient, ReplicatedUsing = OnRep_IconGuid)
	FGuid IconGuid;

protected:
	// The reveal sphere: "DynamicPlayerTrigger" of RevealRadius while the object stays unknown
	// until a player comes near (authority only), else no collision and radius 0.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetupSpehereSettings();
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void OnOverlapBegin(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);
	// The despawn state, in this order: the icon GUID, the mode, the type and the settings asset.
	UFUNCTION()
	void SerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

private:
	UFUNCTION()
	void BiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void MinimapUpdated();
	UFUNCTION()
	void MinimapGenerated();
	UFUNCTION()
	void OnRep_IconGuid(FGuid OldIconGuid);
	UFUNCTION()
	void OnRep_ObjectType(EMinimapObjectType OldObjectType);
	UFUNCTION()
	void OnRep_OverrideIconSettings(FMinimapIconSettings OldOverrideIconSettings);
	UFUNCTION()
	void OnRep_SettingsAsset(UStaticMinimapIconSettings* OldSettingsAsset);
	UFUNCTION()
	void OnRep_SettingsOverridden(bool bOldIconSettingsOverriden);

	void UpdateRoomIndex();
	void CreateOrClaimIcon();
	void ReleaseIcon();

	// The icon's own tick interval while its tick follows the painter's.
	float SavedIconTickInterval = -1.f;
	FZRNAggregateTickHandle AggregateTickHandle;
};
