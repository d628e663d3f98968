#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "PlanetTestReferee.generated.h"

DECLARE_LOG_CATEGORY_EXTERN(Planet, Log, All);

/**
 * Placed in the planet test's map: it attaches every mini-game pawn to the map's planet (the
 * first actor with a planet component) and every 30 frames reports each one's distance from the
 * planet's centre and its speed: "Planet: pawn at 550.0001 from the centre, speed 1200.0".
 */
UCLASS()
class QUILLARK_API APlanetTestReferee : public AInfo
{
	GENERATED_BODY()

public:
	APlanetTestReferee();

	virtual void Tick(float DeltaSeconds) override;

private:
	void AttachPawns() const;
	void ReportPawns() const;

	int32 Frame = 0;
};
