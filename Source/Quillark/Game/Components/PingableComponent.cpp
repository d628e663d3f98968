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
	PingTimer = 0.f;
	IsPinged = true;
	PingRequestGuid = PingGuid;
	SetComponentTickEnabled(true);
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
	IsPinged = false;
	SetComponentTickEnabled(false);
}

void UPingableComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	PingTimer += DeltaTime;
}
