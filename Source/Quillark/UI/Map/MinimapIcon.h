#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Misc/Guid.h"
#include "UI/Map/MinimapIconSettings.h"
#include "UI/Map/MinimapObject.h"
#include "MinimapIcon.generated.h"

class UMinimapObject;

// One marker of the minimap, belonging to a minimap object; it can outlive its object as a
// detached icon that keeps the object's icon GUID, so a returning object claims it again.
UCLASS()
class QUILLARK_API AMinimapIcon : public AActor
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

private:
	UPROPERTY(Transient)
	bool bIconVisible = false;
};
