#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "BodySetup.generated.h"

// Which shapes answer a body's simple and complex queries.
UENUM()
enum ECollisionTraceFlag : int
{
	// Simple queries meet the simple shapes, complex queries the triangles.
	CTF_UseDefault,
	CTF_UseSimpleAndComplex,
	// The simple shapes answer complex queries too.
	CTF_UseSimpleAsComplex,
	// The triangles answer simple queries too: the simple shapes are not used.
	CTF_UseComplexAsSimple,
	CTF_MAX,
};

// A box of a body, in the body's frame: its centre, its turn and its full size along each axis.
USTRUCT()
struct ENGINE_API FKBoxElem
{
	GENERATED_BODY()

	FKBoxElem() = default;
	explicit FKBoxElem(float Size) : X(Size), Y(Size), Z(Size) {}
	FKBoxElem(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}

	UPROPERTY(EditAnywhere, Category = "Box")
	FVector Center = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, Category = "Box")
	FRotator Rotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, Category = "Box")
	float X = 1.f;

	UPROPERTY(EditAnywhere, Category = "Box")
	float Y = 1.f;

	UPROPERTY(EditAnywhere, Category = "Box")
	float Z = 1.f;

	// Whether the collision scene can use it: finite, its sizes not negative.
	bool IsValidBox() const;
};

// The simple shapes of a body.
USTRUCT()
struct ENGINE_API FKAggregateGeom
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Shapes")
	TArray<FKBoxElem> BoxElems;

	int32 GetElementCount() const { return BoxElems.Num(); }
	void EmptyElements() { BoxElems.Empty(); }
};

/**
 * The collision of a primitive that is not one plain shape: simple boxes (AggGeom) and how its
 * queries use them. A primitive hands its setup to the collision scene through GetBodySetup; the
 * scene makes one compound body of its valid boxes (a box with a negative or non-finite size is
 * left out with a warning), or none when there is no box or the triangles stand for the simple
 * shapes (CTF_UseComplexAsSimple: no triangle collision is made here).
 */
UCLASS()
class ENGINE_API UBodySetup : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Collision")
	FKAggregateGeom AggGeom;

	UPROPERTY(EditAnywhere, Category = "Collision")
	TEnumAsByte<ECollisionTraceFlag> CollisionTraceFlag = CTF_UseDefault;

	// Removes every simple shape.
	void RemoveSimpleCollision() { AggGeom.EmptyElements(); }
	// Whether the simple shapes stand for the body's collision.
	bool UsesSimpleShapes() const { return CollisionTraceFlag != CTF_UseComplexAsSimple; }
};
