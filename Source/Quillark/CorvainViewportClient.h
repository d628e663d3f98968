#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenGameViewportClient.h"
#include "CorvainViewportClient.generated.h"

/*
 * The game's viewport client. It sees every key before the screens: a keyboard key reaches every
 * local player (a keyboard drives them all alike), and the gamepad's top face button on the boot
 * screen asks for the developer boot menu. Every key is then handled as the screen layer would.
 */
UCLASS(Config = Engine)
class QUILLARK_API UCorvainViewportClient : public UZRNScreenGameViewportClient
{
	GENERATED_BODY()

public:
	UCorvainViewportClient();

	virtual bool InputKey(const FInputKeyEventArgs& EventArgs) override;

private:
	void CopyKeyToOtherLocalPlayers(const FInputKeyEventArgs& EventArgs);
	void RequestBootMenu() const;
};
