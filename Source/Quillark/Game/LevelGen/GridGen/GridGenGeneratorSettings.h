#pragma once

#include "CoreMinimal.h"
#include "GridGenGeneratorSettings.generated.h"

// What a grid level is made of. The names are lower case with underscores, as designers know
// them from the generator's Blueprint.
USTRUCT(BlueprintType)
struct QUILLARK_API FGridGenGeneratorSettings
{
	GENERATED_BODY()

	// A room's route weight is (room_weight_min + (1 - room_weight_min) * draw) ^ room_weight_pow.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "GridGen")
	float room_weight_min = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "GridGen")
	float room_weight_pow = 1.f;

	// Large rooms attempted; one that would overlap an earlier one is dropped.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "GridGen")
	int32 big_room_count = 0;

	// Large rooms' origins lie in [0, size - 1] on both axes; also the least distance between
	// the two rooms the routes join.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "GridGen")
	int32 big_room_placement_size = 0;

	// Chance (0..1) that a large room is a random blob instead of a rectangle.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "GridGen")
	float random_shaped_room_percent = 0.f;

	// Chance (0..1) that each door candidate of a large room is dropped.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "GridGen")
	float remove_doors_percent = 0.f;

	// One-cell rooms added around the large rooms on every side.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "GridGen")
	int32 map_room_border_size = 0;

	// Route searches between the two end rooms; only rooms on a route are kept.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "GridGen")
	int32 total_start_end_times = 0;

	// Later routes may run through one-cell rooms an earlier route used.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "GridGen")
	bool allow_reuse_of_single_cell_rooms = false;

	// Kept with the settings; this generator does not read it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "GridGen")
	int32 dist_between_loop_rooms = 0;
};
