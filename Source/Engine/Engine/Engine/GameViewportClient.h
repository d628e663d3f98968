#pragma once

#include "CoreMinimal.h"
#include "Components/InputComponent.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "GameViewportClient.generated.h"

class FViewport;
class UGameInstance;
class UWorld;

// One key event as the viewport receives it.
struct ENGINE_API FInputKeyEventArgs
{
	FInputKeyEventArgs(FViewport* InViewport, int32 InControllerId, FKey InKey, EInputEvent InEvent, float InAmountDepressed = 1.f, bool bInIsTouchEvent = false)
		: Viewport(InViewport)
		, ControllerId(InControllerId)
		, Key(InKey)
		, Event(InEvent)
		, AmountDepressed(InAmountDepressed)
		, bIsTouchEvent(bInIsTouchEvent)
	{
	}

	FViewport* Viewport = nullptr;
	int32 ControllerId = 0;
	FKey Key;
	EInputEvent Event = IE_Pressed;
	float AmountDepressed = 1.f;
	bool bIsTouchEvent = false;
};

// The game's view of its window: it hands the window's key events to the local players.
UCLASS()
class ENGINE_API UGameViewportClient : public UObject
{
	GENERATED_BODY()

public:
	virtual void Init(UWorld* InWorld, UGameInstance* InGameInstance);
	virtual UWorld* GetWorld() const override { return World; }
	UGameInstance* GetGameInstance() const { return GameInstance; }

	// Gives the key to the controller of the local player with the event's controller id; true
	// when it took it.
	virtual bool InputKey(const FInputKeyEventArgs& EventArgs);

protected:
	UPROPERTY(Transient)
	UWorld* World = nullptr;
	UPROPERTY(Transient)
	UGameInstance* GameInstance = nullptr;
};
