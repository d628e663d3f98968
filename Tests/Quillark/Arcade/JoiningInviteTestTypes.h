#pragma once

#include "CoreMinimal.h"
#include "UI/JoiningInviteScreen.h"
#include "UI/NetworkErrorTutorialWidget.h"
#include "JoiningInviteTestTypes.generated.h"

// The joining screen as content derives it, its delay tick run by the test.
UCLASS()
class UTestJoiningInviteScreen : public UJoiningInviteScreen
{
	GENERATED_BODY()
};

// The network-error screen the social manager pushes.
UCLASS()
class UTestJoiningErrorScreen : public UNetworkErrorTutorialWidget
{
	GENERATED_BODY()
};

// Any other screen.
UCLASS()
class UTestJoiningOtherScreen : public UZRNScreenWidget
{
	GENERATED_BODY()
};
