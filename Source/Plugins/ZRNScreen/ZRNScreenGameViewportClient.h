#pragma once

#include "CoreMinimal.h"
#include "Engine/GameViewportClient.h"
#include "ZRNScreenGameViewportClient.generated.h"

class UZRNScreenManager;

// The viewport client of the screen layer: the screens of its world's screen manager sit over
// the game.
UCLASS()
class ZRNSCREEN_API UZRNScreenGameViewportClient : public UGameViewportClient
{
	GENERATED_BODY()

public:
	// Null without a world.
	UZRNScreenManager* GetScreenManager() const;
};
