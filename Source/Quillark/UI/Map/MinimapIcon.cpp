#include "UI/Map/MinimapIcon.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "UI/Map/MinimapObject.h"

AMinimapIcon::AMinimapIcon()
{
	// The painter ticks its icons itself, spread over frames.
	PrimaryActorTick.bCanEverTick = false;
	if (UStaticMeshComponent* Root = GetStaticMeshComponent())
	{
		Root->PrimaryComponentTick.bTickEvenWhenPaused = true;
		Root->SetMobility(EComponentMobility::Movable);
		Root->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		Root->SetCastShadow(false);
		Root->SetVisibility(false);
		Root->SetCanEverAffectNavigation(false);
	}
	TrailMeshes = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("TrailMeshes"));
	TrailMeshes->SetupAttachment(GetRootComponent());
	TrailMeshes->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	TrailMeshes->PrimaryComponentTick.bTickEvenWhenPaused = true;
	TrailMeshes->SetCanEverAffectNavigation(false);
}

void AMinimapIcon::Refresh()
{
	if (IsValid(MinimapObject))
	{
		DisplayedObjectType = MinimapObject->GetObjectType();
		bIconVisible = DisplayedObjectType != EMinimapObjectType::None;
	}
}

void AMinimapIcon::DetachFromMinimapObject()
{
	if (!IsValid(MinimapObject) || !MinimapObject->IconGuid.IsValid())
	{
		return;
	}
	DetachedIconGuid = MinimapObject->IconGuid;
	DetachedLifetime = 0.f;
	MinimapObject = nullptr;
}

void AMinimapIcon::ClaimByMinimapObject(UMinimapObject* Object)
{
	if (!IsValid(Object) || !Object->IconGuid.IsValid() || Object->IconGuid != DetachedIconGuid)
	{
		return;
	}
	MinimapObject = Object;
	DetachedIconGuid.Invalidate();
	DetachedLifetime = 0.f;
}

void AMinimapIcon::TakeDetachedIcon(const FGuid& Guid, EMinimapObjectType Type, bool bVisible, const FMinimapIconSettings& Settings)
{
	if (DetachedIconGuid.IsValid())
	{
		return;
	}
	DetachedIconGuid = Guid;
	DetachedObjectType = Type;
	DisplayedObjectType = Type;
	DetachedIconSettings = Settings;
	bIconVisible = bVisible;
}

FGuid AMinimapIcon::GetShownGuid() const
{
	return IsValid(MinimapObject) ? MinimapObject->IconGuid : DetachedIconGuid;
}
