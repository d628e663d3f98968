#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyPathFollowingTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CorvainNavigationUtil.generated.h"

// Navigation queries for code and content.
UCLASS()
class QUILLARK_API UCorvainNavigationUtil : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Whether the node's area flags share a bit with Flags (so never for Untraversable).
	UFUNCTION(BlueprintPure, Category = "Corvain|Navigation")
	static bool PathNodeHasFlags(const FCorvainPathNode& Node, ECorvainNavAreaFlags Flags);
};
