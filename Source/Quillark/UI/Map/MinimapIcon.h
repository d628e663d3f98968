#pragma once

#include "CoreMinimal.h"
#include "Engine/StaticMeshActor.h"
#include "Misc/Guid.h"
#include "UI/Map/MinimapIconSettings.h"
#include "UI/Map/MinimapObject.h"
#include "MinimapIcon.generated.h"

class UInstancedStaticMeshComponent;
class UMinimapObject;
class UTexture;

// One marker of the minimap, belonging to a minimap object; it can outlive its object as a
// detached icon that keeps the object's icon GUID, so a returning object claims it again. Its
// root mesh and trail are what the painter's render pass draws; the painter ticks it.
UCLASS()
class QUILLARK_API AMinimapIcon : public AStaticMeshActor
{
	GENERATED_BODY()

public:
	AMinimapIcon();

	// The icon's visibility from its object's shown type; a detached icon keeps what it had.
	void Refresh();
	// Keeps the icon on the map under its object's icon GUID and lets go of the object; needs a
	// live object with a GUID.
	void DetachFromMinimapObject();
	// Object takes this detached icon back when it carries the icon's GUID.
	void ClaimByMinimapObject(UMinimapObject* Object);
	bool IsIconVisible() const { return bIconVisible; }
	// Becomes the detached icon another machine described, unless it already has a GUID.
	void TakeDetachedIcon(const FGuid& Guid, EMinimapObjectType Type, bool bVisible, const FMinimapIconSettings& Settings);
	// The GUID this icon shows: its object's, or its own while detached.
	FGuid GetShownGuid() const;
	EMinimapObjectType GetDisplayedObjectType() const { return DisplayedObjectType; }
	EMinimapDisplayMode GetDisplayMode() const { return DisplayMode; }
	uint32 GetIconFlags() const { return IconFlags; }
	float GetIconSpriteScale() const { return IconSpriteScale; }

	// The object represented; null while detached.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UMinimapObject* MinimapObject = nullptr;

	UPROPERTY(Transient)
	FGuid DetachedIconGuid;

	// The look and type of a detached icon taken from another machine.
	UPROPERTY(Transient)
	FMinimapIconSettings DetachedIconSettings;
	UPROPERTY(Transient)
	EMinimapObjectType DetachedObjectType = EMinimapObjectType::None;

	// Seconds a detached icon stays; 0: no limit.
	UPROPERTY(Transient)
	float DetachedLifetime = 0.f;

	// The icon's compass look, from the applied settings.
	UPROPERTY()
	UTexture* CompassTexture = nullptr;

	// Current colour of the icon's sprite.
	UPROPERTY()
	FLinearColor SpriteColor = FLinearColor::White;

	// Trail markers behind a moving object.
	UPROPERTY(VisibleAnywhere, Category = "Minimap")
	UInstancedStaticMeshComponent* TrailMeshes = nullptr;

	// Set while the icon is drawn as a billboard / as a mesh.
	UPROPERTY(Transient)
	UTexture* BillboardTexture = nullptr;
	UPROPERTY(Transient)
	UTexture* MeshTexture = nullptr;

	// Room of the object's owner, -1 until resolved.
	UPROPERTY()
	int32 CachedRoomIndex = -1;

	// Settings last pushed to or chosen for this icon.
	UPROPERTY()
	FMinimapIconSettings OverrideIconSettings;

private:
	UPROPERTY(Transient)
	bool bIconVisible = false;

	EMinimapObjectType DisplayedObjectType = EMinimapObjectType::None;
	EMinimapDisplayMode DisplayMode = EMinimapDisplayMode::ShowOnAllMaps;
	// Bits the render pass reads: point of interest, boss door, hook-shot hint.
	uint32 IconFlags = 0;
	float IconSpriteScale = 1.f;
};
