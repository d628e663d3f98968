#include "AggregateTick/ZRNSimpleComponentAggregateTickHandler.h"

#include "Components/ActorComponent.h"

void UZRNSimpleComponentAggregateTickHandler::GameThreadTick(const TZRNAggregateTickObjectView<UObject>& Objects)
{
	const TZRNAggregateTickObjectView<UActorComponent> Components = Objects.As<UActorComponent>();
	for (int32 Index = 0; Index < Components.Num(); ++Index)
	{
		// An earlier component's tick may have destroyed this one.
		UActorComponent* Component = Components[Index];
		if (IsValid(Component) && Component->IsRegistered())
		{
			Component->TickComponent(Components.GetDeltaTime(Index), LEVELTICK_All, nullptr);
		}
	}
}

UClass* UZRNSimpleComponentAggregateTickHandler::GetObjectClass() const
{
	return UActorComponent::StaticClass();
}
