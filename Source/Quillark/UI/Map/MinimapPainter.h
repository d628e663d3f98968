#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "MinimapPainter.generated.h"

// Paints the level's minimap.
UCLASS()
class QUILLARK_API AMinimapPainter : public AActor
{
	GENERATED_BODY()

public:
	// The game state's minimap painter, or null.
	static AMinimapPainter* GetMinimapPainter(const UObject* WorldContextObject);
};
