#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "FlyTestReferee.generated.h"

DECLARE_LOG_CATEGORY_EXTERN(FlyTest, Log, All);

/**
 * Placed in a test map, it reports once a second of game time, one "FlyTest:" line each, where
 * every flying enemy is and the height band its flight holds it in: "FlyTest: Flyer_1 at height
 * 612 in band [200, 1000]" (world heights of the enemy's location and of the band its last height
 * correction used). An enemy that has not corrected its height yet is left out.
 */
UCLASS()
class QUILLARK_API AFlyTestReferee : public AInfo
{
	GENERATED_BODY()

public:
	AFlyTestReferee();

	virtual void Tick(float DeltaSeconds) override;

private:
	void ReportFlyers() const;

	// The whole seconds of game time reported so far.
	int32 SecondsReported = 0;
};
