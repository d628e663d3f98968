#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenWidget.h"
#include "JoiningInviteScreen.generated.h"

// Shown while the game joins the session of an accepted invite.
UCLASS(Blueprintable)
class QUILLARK_API UJoiningInviteScreen : public UZRNScreenWidget
{
	GENERATED_BODY()
};
