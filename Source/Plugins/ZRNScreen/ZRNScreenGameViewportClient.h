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
	// The world's screen manager; null without a world.
	UZRNScreenManager* GetScreenManager() const;
	// Names the class of every world's screen manager (UZRNScreenManager::SetManagerClass); a
	// game's viewport client makes it of its own class.
	virtual void PostInitProperties() override;

	UPROPERTY(Instanced)
	UZRNScreenManager* ScreenManager = nullptr;
};
