/*
 * Moves a component's engine tick over to the aggregate manager, then drives the component from
 * the handler's game-thread pass. Registration carries group, interval and on/off state across to
 * the handle, and each pass calls TickComponent on the components that are due.
 */
#include "AggregateTick/ZRNSimpleComponentAggregateTickHandler.h"

#include "AggregateTick/ZRNAggregateTickManager.h"
#include "Components/ActorComponent.h"
#include "Engine/World.h"

FZRNAggregateTickHandle UZRNSimpleComponentAggregateTickHandler::RegisterComponent(UActorComponent* Component)
{
	UWorld* World = Component != nullptr ? Component->GetWorld() : nullptr;
	UZRNAggregateTickManager* Manager = World != nullptr && World->IsGameWorld() ? UZRNAggregateTickManager::Get(Component) : nullptr;
	// A manager implies a world and so a component, which makes the dereference after the || sound
	// for a null Component.
	if (Manager == nullptr || !Component->PrimaryComponentTick.bCanEverTick)
	{
		return FZRNAggregateTickHandle();
	}
	const bool bEnabled = Component->PrimaryComponentTick.IsTickFunctionEnabled();
	Component->PrimaryComponentTick.UnRegisterTickFunction();
	FZRNAggregateTickHandle Handle = Manager->Register(Component, StaticClass(), Component->PrimaryComponentTick.TickGroup);
	Handle.SetTickInterval(Component->PrimaryComponentTick.TickInterval);
	Handle.SetGameThreadTickEnabled(bEnabled);
	return Handle;
}

void UZRNSimpleComponentAggregateTickHandler::GameThreadTick(const TZRNAggregateTickObjectView<UObject>& Objects)
{
	const TZRNAggregateTickObjectView<UActorComponent> Components = Objects.As<UActorComponent>();
	for (int32 Index = 0; Index < Components.Num(); ++Index)
	{
		// An earlier component's tick may have destroyed this one.
		UActorComponent* Component = Components[Index];
		// A component unregistered earlier in this pass is still in the view, since lists change
		// only between passes.
		if (IsValid(Component) && Component->IsRegistered())
		{
			// With an interval of 0.1 and frames of 0.04, the third frame ticks with 0.12. The
			// tick function passed is null, so a TickComponent override must not dereference it.
			Component->TickComponent(Components.GetDeltaTime(Index), LEVELTICK_All, nullptr);
		}
	}
}

UClass* UZRNSimpleComponentAggregateTickHandler::GetObjectClass() const
{
	return UActorComponent::StaticClass();
}
