#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenManager.h"
#include "CorvainScreenManager.generated.h"

// The game's screen stack. In co-op a pausing screen cannot stop the shared world: the local
// player's pawn loses its input instead, and gets it back once nothing asks for a pause.
UCLASS()
class QUILLARK_API UCorvainScreenManager : public UZRNScreenManager
{
	GENERATED_BODY()

public:
	bool IsInputDisabledForPause() const { return bInputDisabledForPause; }

protected:
	// Ignores the flags: in co-op the game is never paused by a screen; in single play it is.
	virtual void ApplyGameParameters(bool bAllowGamePause, bool bAllowAudioPause, bool bSetInputMode, bool bShowMouseCursor) override;

private:
	bool bInputDisabledForPause = false;
};
