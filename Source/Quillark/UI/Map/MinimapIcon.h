#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Misc/Guid.h"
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

	// The object represented; null while detached.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UMinimapObject* MinimapObject = nullptr;

	UPROPERTY(Transient)
	FGuid DetachedIconGuid;

	// Seconds a detached icon stays; 0: no limit.
	UPROPERTY(Transient)
	float DetachedLifetime = 0.f;

private:
	UPROPERTY(Transient)
	bool bIconVisible = false;
};
