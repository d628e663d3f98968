/*
 * Keeps the on-screen widgets attached to one actor and moves them with it. The static functions
 * find the actor's manager, creating it on the first add, and forward to the member functions; the
 * widgets themselves are created through the local player's HUD widget. Widgets without
 * ManualTargetPoint are counted in FollowingWidgetCount, and the component ticks only while that
 * count is above zero. Each tick computes one anchor and hands it to those widgets. The owner's
 * death removes the widgets marked RemoveOnDeath, and EndPlay removes the rest.
 */
#include "UI/ActorAdornmentManagerComponent.h"

#include "AggregateTick/ZRNSimpleComponentAggregateTickHandler.h"
#include "Components/CapsuleComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "UI/ActorAdornmentLocatorComponent.h"
#include "UI/ActorAdornmentWidget.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"

UActorAdornmentManagerComponent::UActorAdornmentManagerComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// Ticking starts off because there is nothing to follow until AddAdornment or a recount finds
	// a following widget.
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

UActorAdornmentWidget* UActorAdornmentManagerComponent::AddActorAdornmentByClass(AActor* Actor, TSubclassOf<UActorAdornmentWidget> WidgetClass)
{
	if (!IsValid(Actor))
	{
		return nullptr;
	}
	UActorAdornmentManagerComponent* Manager = Actor->FindComponentByClass<UActorAdornmentManagerComponent>();
	if (Manager == nullptr)
	{
		// NewObject runs PostInitProperties, which caches the controller, character and locator,
		// so the manager is ready for AddAdornment as soon as it is registered.
		Manager = NewObject<UActorAdornmentManagerComponent>(Actor, TEXT("AdornmentManager"));
		Manager->RegisterComponent();
	}
	return Manager->AddAdornment(WidgetClass.Get());
}

UActorAdornmentWidget* UActorAdornmentManagerComponent::FindActorAdornmentByClass(AActor* Actor, TSubclassOf<UActorAdornmentWidget> WidgetClass)
{
	const UActorAdornmentManagerComponent* Manager = IsValid(Actor) ? Actor->FindComponentByClass<UActorAdornmentManagerComponent>() : nullptr;
	return Manager != nullptr ? Manager->FindAdornment(WidgetClass.Get()) : nullptr;
}

void UActorAdornmentManagerComponent::RemoveActorAdornmentByClass(AActor* Actor, TSubclassOf<UActorAdornmentWidget> WidgetClass)
{
	if (UActorAdornmentManagerComponent* Manager = IsValid(Actor) ? Actor->FindComponentByClass<UActorAdornmentManagerComponent>() : nullptr)
	{
		Manager->RemoveAdornment(WidgetClass.Get());
	}
}

UActorAdornmentWidget* UActorAdornmentManagerComponent::AddAdornment(UClass* WidgetClass)
{
	// At most one widget per exact class is added: a repeated add returns the one already there
	// and leaves the count alone.
	if (UActorAdornmentWidget* Existing = FindAdornment(WidgetClass))
	{
		return Existing;
	}
	const ACorvainHUD* HUD = IsValid(CachedController) ? Cast<ACorvainHUD>(CachedController->GetHUD()) : nullptr;
	UGameHUDWidget* HUDWidget = IsValid(HUD) ? HUD->HUDWidget : nullptr;
	// Null tells the caller that nothing was added: there is no local controller, HUD or HUD
	// widget to host it, or the class is not an adornment class.
	if (!IsValid(HUDWidget) || WidgetClass == nullptr || !WidgetClass->IsChildOf(UActorAdornmentWidget::StaticClass()))
	{
		return nullptr;
	}
	AActor* Owner = GetOwner();
	const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	// Only a starting position: a following widget is moved to the anchor by the next tick, while
	// a manual one is not moved by this component.
	const FVector Start = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	UActorAdornmentWidget* Widget = Cast<UActorAdornmentWidget>(HUDWidget->AddOnScreenThingPointerAdvanced(WidgetClass, Start, Owner));
	if (Widget == nullptr)
	{
		return nullptr;
	}
	Widgets.Add(Widget);
	if (!Widget->ManualTargetPoint)
	{
		++FollowingWidgetCount;
		SetComponentTickEnabled(FollowingWidgetCount > 0);
	}
	return Widget;
}

UActorAdornmentWidget* UActorAdornmentManagerComponent::FindAdornment(const UClass* WidgetClass) const
{
	if (WidgetClass == nullptr || !WidgetClass->IsChildOf(UActorAdornmentWidget::StaticClass()))
	{
		return nullptr;
	}
	for (UActorAdornmentWidget* Widget : Widgets)
	{
		// The class must be identical, so a widget of a derived class is not found through its
		// base class and both can be shown together.
		if (Widget != nullptr && Widget->GetClass() == WidgetClass)
		{
			return Widget;
		}
	}
	return nullptr;
}

void UActorAdornmentManagerComponent::RemoveAdornment(const UClass* WidgetClass)
{
	UActorAdornmentWidget* Widget = FindAdornment(WidgetClass);
	if (Widget == nullptr)
	{
		return;
	}
	Widget->RemoveFromParent();
	Widgets.Remove(Widget);
	// Recounting from the list, rather than subtracting one, stays right even if ManualTargetPoint
	// changed after the widget was added.
	RecountFollowingWidgets();
}

void UActorAdornmentManagerComponent::RemoveAllWidgets(bool bOnlyRemovedOnDeath)
{
	// A copy: a widget's removal handlers may reach back into the manager.
	for (UActorAdornmentWidget* Widget : TArray<UActorAdornmentWidget*>(Widgets))
	{
		// Null entries are skipped here and swept out together after the loop.
		if (Widget == nullptr || (bOnlyRemovedOnDeath && !Widget->RemoveOnDeath))
		{
			continue;
		}
		if (IsValid(Widget))
		{
			Widget->RemoveFromParent();
		}
		// Removal is by value, so it does no harm if a handler has already taken this widget out
		// of the list.
		Widgets.Remove(Widget);
	}
	Widgets.Remove(nullptr);
	RecountFollowingWidgets();
}

void UActorAdornmentManagerComponent::RecountFollowingWidgets()
{
	FollowingWidgetCount = 0;
	for (const UActorAdornmentWidget* Widget : Widgets)
	{
		FollowingWidgetCount += Widget != nullptr && !Widget->ManualTargetPoint ? 1 : 0;
	}
	// With two following widgets and one manual one the count is 2 and ticking stays on; once both
	// followers are gone it is 0 and ticking stops.
	SetComponentTickEnabled(FollowingWidgetCount > 0);
}

void UActorAdornmentManagerComponent::PostInitProperties()
{
	Super::PostInitProperties();
	// Class defaults and archetypes are templates with no actor in play, so they must not look up
	// a controller or bind to a death event.
	if (HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		return;
	}
	CachedController = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	AActor* Owner = GetOwner();
	CachedCharacter = Cast<ACorvainCharacter>(Owner);
	if (CachedCharacter != nullptr)
	{
		// AddUniqueDynamic keeps a single binding, so one death does not run OnDeath twice for
		// this manager.
		CachedCharacter->GetHealthComponent()->OnDeath.AddUniqueDynamic(this, &ThisClass::OnDeath);
	}
	// Looked up once, so a locator added to the owner afterwards does not change the anchor.
	LocatorComponent = Owner != nullptr ? Owner->FindComponentByClass<UActorAdornmentLocatorComponent>() : nullptr;
}

void UActorAdornmentManagerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	if (IsValid(CachedCharacter))
	{
		// Unbound before the widgets go, so a later death of the character no longer calls this
		// component.
		CachedCharacter->GetHealthComponent()->OnDeath.RemoveDynamic(this, &ThisClass::OnDeath);
	}
	RemoveAllWidgets(false);
}

void UActorAdornmentManagerComponent::OnDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	RemoveAllWidgets(true);
}

void UActorAdornmentManagerComponent::RegisterComponentTickFunctions(bool bRegister)
{
	Super::RegisterComponentTickFunctions(bRegister);
	// The previous registration is dropped first in both cases, so registering again replaces it
	// and unregistering leaves none.
	AggregateTickHandle.Unregister();
	if (bRegister)
	{
		AggregateTickHandle = UZRNSimpleComponentAggregateTickHandler::RegisterComponent(this);
	}
}

void UActorAdornmentManagerComponent::SetComponentTickEnabled(bool bEnabled)
{
	Super::SetComponentTickEnabled(bEnabled);
	// The aggregate handler has its own enabled state, which has to follow the component's;
	// switching one alone would leave the two disagreeing about whether this component ticks.
	AggregateTickHandle.SetGameThreadTickEnabled(bEnabled);
}

// Tries the sources in order: the locator, the top of the character's capsule, then the top of the
// mesh bounds.
FVector UActorAdornmentManagerComponent::ComputeAnchorPoint() const
{
	if (IsValid(LocatorComponent))
	{
		return LocatorComponent->GetComponentLocation();
	}
	AActor* Owner = GetOwner();
	const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	if (IsValid(CachedCharacter) && Root != nullptr)
	{
		const UCapsuleComponent* Capsule = CachedCharacter->GetCapsuleComponent();
		// The half height is scaled by hand: 90 units at a Z scale of 1.5 raise the anchor 135
		// above the root. Without a capsule the anchor is the root itself.
		const float Raise = Capsule != nullptr ? Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z : 0.f;
		// The raise follows world Z, so a tilted character still has its adornments straight above
		// the root.
		return Root->GetComponentLocation() + FVector(0.f, 0.f, Raise);
	}
	const FBox Bounds = UCorvainHelperLibrary::GetActorMeshBoundsInLocalSpace(Owner);
	const FVector Centre = Bounds.GetCenter();
	// Local bounds from (-10, -20, 0) to (30, 20, 100) give the top point (10, 0, 100), which the
	// root's transform then turns, scales and moves into the world.
	const FVector Top(Centre.X, Centre.Y, Bounds.Max.Z);
	return Root != nullptr ? Root->GetComponentTransform().TransformPosition(Top) : Top;
}

void UActorAdornmentManagerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Computed once per tick and shared, since the anchor depends on the owner and not on the
	// widget.
	const FVector Anchor = ComputeAnchorPoint();
	AActor* Owner = GetOwner();
	for (UActorAdornmentWidget* Widget : Widgets)
	{
		// The flag is read afresh, so a widget switched to manual keeps its own target from the
		// next tick on, even before a recount.
		if (IsValid(Widget) && !Widget->ManualTargetPoint)
		{
			Widget->TargetPoint = Anchor;
			Widget->TargetActor = Owner;
		}
	}
}
