#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "SimpleAttributeComponent.generated.h"

class USimpleAttributeComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSimpleAttributeEventSignature, USimpleAttributeComponent*, Attribute);

// A plain number of the player's build with a maximum, such as the maximum-health upgrades.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USimpleAttributeComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Broadcast when the value reaches its maximum.
	UPROPERTY(BlueprintAssignable, Category = "Attribute")
	FSimpleAttributeEventSignature OnMaxReached;
	// Broadcast when the owner takes one step of the attribute (a maximum-health upgrade used).
	UPROPERTY(BlueprintAssignable, Category = "Attribute")
	FSimpleAttributeEventSignature OnConsumed;
};
