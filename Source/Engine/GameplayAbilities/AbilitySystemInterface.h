#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "AbilitySystemInterface.generated.h"

class UAbilitySystemComponent;

UINTERFACE(MinimalAPI, meta = (CannotImplementInterfaceInBlueprint))
class GAMEPLAYABILITIES_API UAbilitySystemInterface : public UInterface
{
	GENERATED_BODY()
};

// An actor that has an ability system component says which it is.
class GAMEPLAYABILITIES_API IAbilitySystemInterface
{
	GENERATED_BODY()

public:
	virtual UAbilitySystemComponent* GetAbilitySystemComponent() const = 0;
};
