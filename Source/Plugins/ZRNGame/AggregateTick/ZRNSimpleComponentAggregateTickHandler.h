#pragma once

#include "CoreMinimal.h"
#include "AggregateTick/ZRNAggregateTickHandler.h"
#include "ZRNSimpleComponentAggregateTickHandler.generated.h"

class UActorComponent;
struct FZRNAggregateTickHandle;

// Ticks actor components through their own TickComponent on the game thread, at each interval,
// in place of their own tick functions.
UCLASS()
class ZRNGAME_API UZRNSimpleComponentAggregateTickHandler : public UZRNAggregateTickHandler
{
	GENERATED_BODY()

public:
	// Moves a component's primary tick here, in game worlds: called from the component's
	// RegisterComponentTickFunctions after the base, it unregisters the engine tick and registers
	// the component in the tick's group, with its interval and on or off as the tick was. The
	// component then switches and spaces its ticks through the handle. Elsewhere (an editor
	// world) the engine tick stays and the handle is invalid.
	static FZRNAggregateTickHandle RegisterComponent(UActorComponent* Component);

	virtual void GameThreadTick(const TZRNAggregateTickObjectView<UObject>& Objects) override;
	virtual UClass* GetObjectClass() const override;
	virtual bool WantsParallelTick() const override { return false; }
};
