#pragma once

#include "CoreMinimal.h"

// What the platform's save-game user interface may ask the game about a save.
enum class EGameDelegates_SaveGame : int16
{
	MaxSize = 0,
	Icon = 1,
	Title = 2,
	SubTitle = 3,
	Detail = 4,
};

// (save name, what is asked, out value); a key the game does not answer leaves Value alone.
DECLARE_DELEGATE_ThreeParams(FExtendedSaveGameInfoDelegate, const TCHAR*, EGameDelegates_SaveGame, FString&);

// Engine hooks that games answer.
class ENGINE_API FGameDelegates
{
public:
	static FGameDelegates& Get();

	FExtendedSaveGameInfoDelegate& GetExtendedSaveGameInfoDelegate() { return ExtendedSaveGameInfoDelegate; }

private:
	FExtendedSaveGameInfoDelegate ExtendedSaveGameInfoDelegate;
};
