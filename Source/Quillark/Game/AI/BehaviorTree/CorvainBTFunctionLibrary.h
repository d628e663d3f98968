#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BehaviorTreeTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CorvainBTFunctionLibrary.generated.h"

class UBTNode;

// Behaviour-tree helpers for node content.
UCLASS()
class QUILLARK_API UCorvainBTFunctionLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Copies the value of SrcKey to DstKey on the blackboard of the tree running NodeOwner: as it
	// is between keys of one type; between Bool, Int and Float converted (a float truncated
	// towards zero); an Object key's actor as its location into a Vector key. False for any
	// other pair, keys the blackboard lacks, or an Object key that holds no live actor.
	UFUNCTION(BlueprintCallable, Category = "AI|BehaviorTree")
	static bool CopyBlackboardValue(UBTNode* NodeOwner, const FBlackboardKeySelector& SrcKey, const FBlackboardKeySelector& DstKey);
};
