#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EnemyMaxTicketFunction.generated.h"

class ACorvainCharacter;

// Gives the ticket maximum of a category for one target player: negative for no limit, 0 for none.
UCLASS(Abstract, Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API UEnemyMaxTicketFunction : public UObject
{
	GENERATED_BODY()

public:
	// Without a content implementation the answer is 0: no ticket for that target.
	UFUNCTION(BlueprintImplementableEvent, BlueprintPure, Category = "Tickets")
	int32 GetMaxTickets(uint8 ScoringCategory, const ACorvainCharacter* TargetCharacter) const;
};
