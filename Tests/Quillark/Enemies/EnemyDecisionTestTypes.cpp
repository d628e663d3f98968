/*
 * Gives the test controller its own decision sequence, attached to the root.
 */
#include "EnemyDecisionTestTypes.h"

AEnemyDecisionTestController::AEnemyDecisionTestController()
{
	Sequence = CreateDefaultSubobject<UDecisionTestSequence>(TEXT("Seq"));
	Sequence->SetupAttachment(GetRootComponent());
}
