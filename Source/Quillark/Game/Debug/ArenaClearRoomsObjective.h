#pragma once

#include "CoreMinimal.h"
#include "Game/Components/ObjectiveComponent.h"
#include "ArenaClearRoomsObjective.generated.h"

class ARunReferee;

// The host's own objective: it succeeds once every combat room the run's players can reach is
// cleared, as the run referee counts them.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UArenaClearRoomsObjective : public UObjectiveComponent
{
	GENERATED_BODY()

public:
	virtual void TickObjective_Implementation(float DeltaTime) override;

private:
	TWeakObjectPtr<ARunReferee> Referee;
};
