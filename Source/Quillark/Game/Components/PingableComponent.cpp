#include "Game/Components/PingableComponent.h"

#include "GameFramework/Actor.h"
#include "UI/ActorAdornmentManagerComponent.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/PingActorAdornmentWidget.h"

UPingableComponent::UPingableComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UPingableComponent::Ping(const FGuid& PingGuid, bool bUseAlternateColor)
{
	AActor* Owner = GetOwner();
	if (DestroyWhenPinged)
	{
		if (IsValid(Owner))
		{
			Owner->Destroy();
		}
		return;
	}
	if (UPingActorAdornmentWidget* Widget = Cast<UPingActorAdornmentWidget>(UActorAdornmentManagerComponent::AddActorAdornmentByClass(Owner, Adornment.Get())))
	{
		Widget->PingableComponent = this;
		Widget->bUseAlternateColor = bUseAlternateColor;
		Widget->SetAdornmentVisible(true);
		const ACorvainHUD* HUD = ACorvainHUD::Get(this);
		if (IsValid(HUD) && IsValid(HUD->HUDWidget))
		{
			HUD->HUDWidget->ShowOnScreenThingPointer(Widget);
		}
	}
	PingElapsedTime = 0.f;
	IsPinged = true;
	UseAlternateColor = bUseAlternateColor;
	PingRequestGuid = PingGuid;
	SetComponentTickEnabled(true);
	OverrideMinimapObject();
}

void UPingableComponent::CancelPing()
{
	AActor* Owner = GetOwner();
	if (DestroyWhenPinged)
	{
		if (IsValid(Owner))
		{
			Owner->Destroy();
		}
		return;
	}
	if (const UActorAdornmentManagerComponent* Manager = IsValid(Owner) ? Owner->FindComponentByClass<UActorAdornmentManagerComponent>() : nullptr)
	{
		if (UActorAdornmentWidget* Widget = Manager->FindAdornment(Adornment.Get()))
		{
			Widget->RemoveFromParent();
		}
	}
	UActorAdornmentManagerComponent::RemoveActorAdornmentByClass(Owner, Adornment.Get());
	PingElapsedTime = 0.f;
	IsPinged = false;
	SetComponentTickEnabled(false);
	ResetMinimapObject();
}

void UPingableComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!IsPinged)
	{
		return;
	}
	PingElapsedTime += DeltaTime;
	if (PingTimeout > 0.f && PingElapsedTime >= PingTimeout)
	{
		CancelPing();
	}
}

void UPingableComponent::BeginPlay()
{
	Super::BeginPlay();
	PingElapsedTime = 0.f;
}

void UPingableComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	ResetMinimapObject();
	Super::EndPlay(EndPlayReason);
}

// Once per ping: the owner's own icon (if it has one) hidden, the ping's own shown over it, in
// the adornment's icon settings when it has an adornment.
void UPingableComponent::OverrideMinimapObject()
{
	AActor* Owner = GetOwner();
	if (bMinimapOverridden || !IsValid(Owner))
	{
		return;
	}
	bMinimapOverridden = true;
	OriginalMinimapObject = Owner->FindComponentByClass<UMinimapObject>();
	if (OriginalMinimapObject != nullptr)
	{
		OriginalVisibilityMode = OriginalMinimapObject->VisibilityUpdateMode;
		OriginalMinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::TemporaryNotVisible;
	}
	// A name of its own each time: the last ping's icon may still be going.
	PingMinimapObject = NewObject<UMinimapObject>(Owner, MakeUniqueObjectName(Owner, UMinimapObject::StaticClass(), TEXT("PingMinimapObject")));
	if (USceneComponent* Root = Owner->GetRootComponent())
	{
		PingMinimapObject->SetupAttachment(Root);
	}
	PingMinimapObject->RegisterComponent();
}

void UPingableComponent::ResetMinimapObject()
{
	if (!bMinimapOverridden)
	{
		return;
	}
	bMinimapOverridden = false;
	if (IsValid(OriginalMinimapObject))
	{
		OriginalMinimapObject->VisibilityUpdateMode = OriginalVisibilityMode;
	}
	OriginalMinimapObject = nullptr;
	if (IsValid(PingMinimapObject))
	{
		PingMinimapObject->DestroyComponent();
	}
	PingMinimapObject = nullptr;
}
