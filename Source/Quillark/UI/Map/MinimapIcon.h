#pragma once

#include "CoreMinimal.h"
#include "Engine/StaticMeshActor.h"
#include "Math/QuatRotatorCache.h"
#include "Math/Transform.h"
#include "Misc/Guid.h"
#include "UI/Map/MinimapIconSettings.h"
#include "UI/Map/MinimapObject.h"
#include "MinimapIcon.generated.h"

class AMinimapPainter;
class UInstancedStaticMeshComponent;
class UMaterialInstanceDynamic;
class USpringArmComponent;
class UTexture;
enum class EBiome : uint8;
struct FDetachedMinimapIconSettings;

/**
 * One marker of the painter's miniature of the level, belonging to a minimap object: it follows
 * the object (mapped into minimap space), decides each of its ticks whether it may be seen,
 * shows a tinted mesh or a billboard that grows with the big map's zoom, drops a trail behind
 * moving objects and files itself in the painter's compass list. It can outlive its object as
 * a detached icon that keeps the object's GUID until a returning object claims it. Never ticked
 * by the engine: the painter ticks its icons itself, spread over frames.
 */
UCLASS()
class QUILLARK_API AMinimapIcon : public AStaticMeshActor
{
	GENERATED_BODY()

public:
	AMinimapIcon();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void Reset() override;

	// Settings to apply on the next tick.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void SetOverrideIconSettings(const FMinimapIconSettings& InOverrideIconSettings);
	// Back to the look the painter picks for the object's type.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void DisableIconOverride();
	UFUNCTION(BlueprintPure, Category = "Minimap")
	EMinimapDisplayMode GetDisplayMode() const { return DisplayMode; }
	// Follows the object into minimap space: place, turn, the player's marks for the render pass
	// and the trail.
	UFUNCTION(BlueprintCallable, Category = "Minimap")
	void UpdateLocation();

	// The returning object of this detached icon's GUID takes it back.
	void ClaimByMinimapObject(UMinimapObject* Object);
	// Keeps the icon on the map, without time limit, under its object's GUID and lets go of the
	// object; the host tells its clients' copies to do the same.
	void DetachFromMinimapObject();
	// Becomes the detached icon another machine describes, unless it is one already.
	void InitializeDetached(const FDetachedMinimapIconSettings& Settings);
	// Ends the linger of a detached icon (GUID set, linger above 0): the host detached the icon
	// too, so it is no longer waiting to be claimed and stays detached, without a time limit,
	// like every detached icon whose linger is 0. A zero GUID or a linger of 0 or less: nothing.
	void ExpireLinger();
	void ClearTrail();
	void SetDisplayedObjectType(EMinimapObjectType Type) { DisplayedObjectType = Type; }

	bool IsIconVisible() const { return bIconVisible; }
	bool IsHighlighted() const { return bHighlighted; }
	bool HasIconSettings() const { return bHasIconSettings; }
	bool IsInCompassList() const { return bInCompassList; }
	EMinimapObjectType GetDisplayedObjectType() const { return DisplayedObjectType; }
	uint32 GetIconFlags() const { return IconFlags; }
	float GetIconSpriteScale() const { return IconSpriteScale; }
	float GetZoomScaleFactor() const { return ZoomScaleFactor; }
	int32 GetNextTrailIndex() const { return NextTrailIndex; }
	// The GUID this icon shows: its object's, or its own while detached.
	FGuid GetShownGuid() const;

	// The object represented; null while detached.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Minimap", meta = (ExposeOnSpawn = "true"))
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY()
	UTexture* CompassTexture = nullptr;
	UPROPERTY()
	FLinearColor SpriteColor = FLinearColor::White;
	UPROPERTY(Transient)
	UMaterialInstanceDynamic* BillboardMaterial = nullptr;
	UPROPERTY(Transient)
	UMaterialInstanceDynamic* StaticMeshMaterial = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Minimap")
	UInstancedStaticMeshComponent* TrailMeshes = nullptr;
	UPROPERTY()
	AMinimapPainter* MinimapPainter = nullptr;
	UPROPERTY(Transient)
	USpringArmComponent* SpringArmComponent = nullptr;
	// Set while the icon is drawn as a billboard / as a mesh.
	UPROPERTY(Transient)
	UTexture* BillboardTexture = nullptr;
	UPROPERTY(Transient)
	UTexture* MeshTexture = nullptr;
	// Room of the object's owner, -1 until resolved.
	UPROPERTY()
	int32 CachedRoomIndex = -1;
	// The object's world transform at the last room check.
	UPROPERTY()
	FTransform LastTransformation;
	// Settings last pushed to or chosen for this icon.
	UPROPERTY()
	FMinimapIconSettings OverrideIconSettings;

	// Non-zero while detached: the GUID a returning object claims the icon by.
	FGuid DetachedIconGuid;
	// The linger: seconds a detached icon still waits for an object to claim it (0.4 when a
	// client's object lets go of it) before it destroys itself; 0: detached for good, no limit.
	float DetachedLifetime = 0.f;
	// The sprite colour while highlighted.
	FLinearColor HighlightColor = FLinearColor::White;

private:
	UFUNCTION()
	void OnMinimapUpdated();
	UFUNCTION()
	void BiomeChanged(EBiome NewBiome);

	void UpdateVisibility();
	bool IsVisibleInRevealedRooms();
	bool HasObjectMoved(const FTransform& Transform) const;
	void UpdateHighlight();
	void ApplyIconSettings(const FMinimapIconSettings& Settings);
	bool IsLocalPlayersOwnIcon() const;
	void ApplyMeshForm(const FMinimapIconSettings& Settings, const FVector& ScaleSource);
	void ApplyBillboardForm(const FMinimapIconSettings& Settings, const FVector& ScaleSource);
	void ShowRoot(bool bShow);
	void UpdatePlayerMarks();
	void UpdateTrail();
	void UpdateBillboardScale();
	void UpdateCompassRegistration();
	FVector OwnerScale() const;

	EMinimapDisplayMode DisplayMode = EMinimapDisplayMode::ShowOnAllMaps;
	bool bIconVisible = false;
	EMinimapObjectType DisplayedObjectType = EMinimapObjectType::NONE;
	bool bHasIconSettings = false;
	bool bIconSettingsDirty = false;
	bool bIgnoresActorRotation = false;
	bool bShowInCompass = false;
	bool bUseActorScale = false;
	bool bInCompassList = false;
	bool bRevealInAllRooms = false;
	bool bHighlighted = false;
	bool bZoomScaleFixed = false;
	uint32 IconFlags = 0;
	FLinearColor SavedSpriteColor = FLinearColor::White;
	float ZoomScaleFactor = 1.f;
	float IconSpriteScale = 1.f;
	float ZoomMin = 0.f;
	float ZoomMax = 0.f;
	float IconScalingMinimumMultiplier = 1.f;
	float IconScalingAdjustmentRate = 0.f;
	FVector LastTrailPoint = FVector::ZeroVector;
	int32 NextTrailIndex = -1;
	// Most icons keep their turn from one frame to the next.
	FQuatRotatorCache TurnRotator;
};
