#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "BehaviorTree.generated.h"

class UBTCompositeNode;
class UBTNode;
class UBlackboardData;

/**
 * A tree asset: its root composite and the blackboard its nodes read. Before its first run the
 * asset numbers its nodes in execution order (a slot's decorators, then its node and, for a
 * composite, its services and children), places each node's memory and lets every node
 * initialise from the asset.
 */
UCLASS(BlueprintType)
class AIMODULE_API UBehaviorTree : public UObject
{
	GENERATED_BODY()

public:
	// Numbers the nodes once; later calls do nothing.
	void InitializeTree();

	bool IsInitialized() const { return bInitialized; }
	int32 GetNodeCount() const { return NodeCount; }
	int32 GetInstanceMemorySize() const { return InstanceMemorySize; }
	// Every node in execution order.
	const TArray<UBTNode*>& GetNodes() const { return Nodes; }

	UPROPERTY()
	UBTCompositeNode* RootNode = nullptr;

	UPROPERTY(EditAnywhere, Category = "AI")
	UBlackboardData* BlackboardAsset = nullptr;

private:
	void PlaceNode(UBTNode& Node, UBTCompositeNode* Parent, uint8 Depth);
	void PlaceComposite(UBTCompositeNode& Composite, UBTCompositeNode* Parent, uint8 Depth);

	UPROPERTY(Transient)
	TArray<UBTNode*> Nodes;

	int32 NodeCount = 0;
	int32 InstanceMemorySize = 0;
	bool bInitialized = false;
};
