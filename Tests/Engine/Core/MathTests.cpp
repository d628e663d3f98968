/*
 * Checks the math types against worked values and against each other: rotators, quaternions,
 * matrices, transforms, vectors, boxes, scalar helpers, colours and segments. Much of it computes
 * one result by two routes, such as a rotation by quaternion and by matrix, and requires them to
 * agree. Ordinary results are compared within a tolerance, while the axes cache, transform
 * composition and Fmod are compared by their bits, so a rewrite for speed may not change even the
 * sign of a zero. Tables of cases feed the loops, and their failure messages carry the input or
 * the case's name. The tests share only the constant samples and the vector comparison at the top.
 */
#include "CoreMinimal.h"
#include "Math/RotationMatrix.h"
#include "Math/RotatorAxesCache.h"
#include "Math/TranslationMatrix.h"
#include "Math/ScaleMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
	::testing::AssertionResult VectorNear(const FVector& A, const FVector& B, float Tolerance = 1e-4f)
	{
		// Equals compares each component within the tolerance. An AssertionResult is returned
		// instead of a bool so that a failure prints both vectors.
		if (A.Equals(B, Tolerance))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << *A.ToString() << " vs " << *B.ToString();
	}

	// Pitch stays short of 90 degrees either way, since at the poles yaw and roll turn about the
	// same axis and cannot be told apart when converted back. The yaw of 300 lies outside -180 to
	// 180 on purpose: it may return as -60, which must count as equal.
	const FRotator SampleRotators[] = {
		FRotator(0.f, 0.f, 0.f),
		FRotator(30.f, 0.f, 0.f),
		FRotator(0.f, 135.f, 0.f),
		FRotator(0.f, 0.f, -60.f),
		FRotator(10.f, 20.f, 30.f),
		FRotator(-45.f, -170.f, 89.f),
		FRotator(80.f, 300.f, -150.f),
	};
}

TEST(MathRotationTests, AxesFollowTheEngineConventions)
{
	// Yaw turns X towards Y, pitch lifts X towards Z, roll lowers Y towards -Z.
	EXPECT_TRUE(VectorNear(FRotator(0.f, 90.f, 0.f).RotateVector(FVector::ForwardVector), FVector::RightVector));
	// Left-handed axes, X forward, Y right and Z up: changing a sign in any of these conventions
	// would turn everything built on rotators.
	EXPECT_TRUE(VectorNear(FRotator(90.f, 0.f, 0.f).RotateVector(FVector::ForwardVector), FVector::UpVector));
	EXPECT_TRUE(VectorNear(FRotator(0.f, 0.f, 90.f).RotateVector(FVector::RightVector), -FVector::UpVector));
	// Pitch 45 leaves cos 45 = 0.7071 in the horizontal plane, which yaw 90 points along Y, and
	// lifts sin 45 = 0.7071 up Z.
	EXPECT_TRUE(VectorNear(FRotator(45.f, 90.f, 0.f).Vector(), FVector(0.f, 0.70710678f, 0.70710678f)));

	const FRotator FromVector = FVector(1.f, 1.f, 0.f).Rotation();
	EXPECT_FLOAT_EQ(FromVector.Yaw, 45.f);
	EXPECT_FLOAT_EQ(FromVector.Pitch, 0.f);
	// Straight up has no horizontal part to take a yaw from, yet the pitch must still come out as
	// 90.
	EXPECT_FLOAT_EQ(FVector(0.f, 0.f, 5.f).Rotation().Pitch, 90.f);
	// The direct way to a quaternion must agree with the way through a rotator, for a direction
	// with all three components set.
	EXPECT_TRUE(FVector(3.f, -4.f, 2.f).ToOrientationQuat().Equals(FVector(3.f, -4.f, 2.f).Rotation().Quaternion(), 1e-5f));
}

TEST(MathRotationTests, RotatorQuatAndMatrixAgree)
{
	// Three different sizes and mixed signs, so swapped axes or a lost sign cannot cancel out.
	const FVector Probe(1.f, -2.f, 3.f);
	for (const FRotator& R : SampleRotators)
	{
		const FQuat Q = R.Quaternion();
		const FMatrix M = FRotationMatrix(R);
		// The matrix gives a four-component vector, so it is cut to three before comparing.
		EXPECT_TRUE(VectorNear(Q.RotateVector(Probe), M.TransformVector(Probe).ToVector())) << *R.ToString();
		EXPECT_TRUE(VectorNear(Q.UnrotateVector(Q.RotateVector(Probe)), Probe)) << *R.ToString();
		// Conversion back loses a little precision, and more so near the poles, hence a wider
		// tolerance than for the quaternions.
		EXPECT_TRUE(R.Equals(Q.Rotator(), 1e-3f)) << *R.ToString() << " / " << *Q.Rotator().ToString();
		EXPECT_TRUE(R.Equals(M.Rotator(), 1e-3f)) << *R.ToString();
		EXPECT_TRUE(Q.Equals(FQuat(M), 1e-5f)) << *R.ToString();
		EXPECT_TRUE(VectorNear(Q.GetForwardVector(), R.Vector()));
	}
}

TEST(MathRotationTests, QuaternionOperations)
{
	const FQuat A = FRotator(0.f, 30.f, 0.f).Quaternion();
	const FQuat B = FRotator(0.f, 60.f, 0.f).Quaternion();
	// A * B applies B first, then A.
	EXPECT_TRUE((A * B).Equals(FRotator(0.f, 90.f, 0.f).Quaternion(), 1e-5f));
	// A.Inverse() undoes a unit quaternion, so the product must be no rotation at all.
	EXPECT_TRUE((A * A.Inverse()).IsIdentity(1e-6f));
	EXPECT_TRUE(FQuat::Slerp(A, B, 0.5f).Equals(FRotator(0.f, 45.f, 0.f).Quaternion(), 1e-5f));
	// -B is the same rotation as B, but lies on the far side of the quaternion sphere. Slerp has
	// to take the short way there, or the midpoint would not be 45 degrees.
	EXPECT_TRUE(FQuat::Slerp(A, -B, 0.5f).Equals(FRotator(0.f, 45.f, 0.f).Quaternion(), 1e-5f));
	EXPECT_TRUE(VectorNear(FQuat::FindBetweenNormals(FVector::ForwardVector, FVector::UpVector).RotateVector(FVector::ForwardVector), FVector::UpVector));
	// Opposite vectors have a zero cross product, so no axis follows from them and one has to be
	// chosen. The lengths 2 and 3 also show that the inputs need not be normalized.
	EXPECT_TRUE(VectorNear(FQuat::FindBetweenVectors(FVector(2.f, 0.f, 0.f), FVector(-3.f, 0.f, 0.f)).RotateVector(FVector::ForwardVector), -FVector::ForwardVector));
	EXPECT_NEAR(FQuat(FVector::UpVector, HALF_PI).GetAngle(), HALF_PI, 1e-5f);

	// The squared length is 1e-10, too small to divide by, so Normalize falls back to the
	// identity.
	FQuat Tiny(1e-5f, 0.f, 0.f, 0.f);
	Tiny.Normalize();
	EXPECT_EQ(Tiny, FQuat::Identity);
}

TEST(MathRotationTests, RotatorAxesCacheAnswersAsTheRotatorForEachTurnInTurn)
{
	// One cache asked in sequence: a repeat must hit, and every change (a signed zero included,
	// which flips the forward vector's sign) must be worked out again.
	const FRotator Turns[] = {FRotator(10.f, 20.f, 30.f), FRotator(10.f, 20.f, 30.f), FRotator(0.f, 90.f, 0.f), FRotator(-0.f, 90.f, 0.f),
		FRotator(-45.f, -170.f, 89.f), FRotator(10.f, 20.f, 30.f), FRotator(0.f, 0.f, 0.f)};
	const FVector Probe(0.3f, -0.8f, 0.52f);
	FRotatorAxesCache Cache;
	for (const FRotator& Turn : Turns)
	{
		// The reference is used before the next Get, which may overwrite the cached axes.
		const FRotatorAxesCache::FAxes& Axes = Cache.Get(Turn);
		const FVector Forward = Turn.Vector();
		const FVector Unrotated = Turn.UnrotateVector(Probe);
		const FVector Got = Axes.Unrotate(Probe);
		// Compared as bytes, because == calls 0 and -0 equal and would hide a stale answer between
		// the turns with pitch 0 and -0.
		EXPECT_EQ(std::memcmp(&Axes.Forward, &Forward, sizeof(FVector)), 0) << *Turn.ToString();
		EXPECT_EQ(std::memcmp(&Got, &Unrotated, sizeof(FVector)), 0) << *Turn.ToString();
	}
}

TEST(MathTransformTests, CompositionInverseAndRelative)
{
	const FTransform Child(FRotator(0.f, 90.f, 0.f), FVector(10.f, 0.f, 0.f), FVector(2.f));
	const FTransform Parent(FRotator(0.f, 0.f, 0.f), FVector(0.f, 0.f, 100.f));
	// The left operand is applied first: Child places a point in its parent's space, then Parent
	// places that in the world.
	const FTransform World = Child * Parent;
	const FVector Local(1.f, 0.f, 0.f);
	EXPECT_TRUE(VectorNear(World.TransformPosition(Local), Parent.TransformPosition(Child.TransformPosition(Local))));
	// By hand: (1,0,0) scaled by 2 is (2,0,0), yaw 90 makes it (0,2,0), the child's place gives
	// (10,2,0) and the parent's (10,2,100).
	EXPECT_TRUE(VectorNear(World.TransformPosition(Local), FVector(10.f, 2.f, 100.f)));
	EXPECT_TRUE(VectorNear(World.InverseTransformPosition(World.TransformPosition(Local)), Local));
	EXPECT_TRUE(VectorNear(World.Inverse().TransformPosition(World.TransformPosition(Local)), Local));
	// Taking the parent back out of the world transform must leave the child's own.
	EXPECT_TRUE(World.GetRelativeTransform(Parent).Equals(Child, 1e-4f));
	EXPECT_TRUE(VectorNear(World.ToMatrixWithScale().TransformPosition(Local).ToVector(), World.TransformPosition(Local)));
	// The matrix has to be split again into rotation, scale and place without loss beyond the
	// tolerance.
	EXPECT_TRUE(FTransform(World.ToMatrixWithScale()).Equals(World, 1e-4f));
}

TEST(MathTransformTests, CompositionWithAMirroredOperandMatchesTheMatrixProduct)
{
	// A mirror does not commute with the other operand's rotation, so quaternion-and-scale
	// composition would place points wrongly; each pair must act as the two applied in turn.
	struct FCase
	{
		FTransform Child;
		FTransform Parent;
	};
	// The mirror is in turn on the parent, on the child beside a uniformly scaled parent, and on
	// both along different axes.
	const FCase Cases[] = {
		{FTransform(FRotator(0.f, 30.f, 0.f), FVector(10.f, 5.f, 0.f)), FTransform(FRotator(0.f, 0.f, 0.f), FVector(0.f, 0.f, 100.f), FVector(-1.f, 1.f, 1.f))},
		{FTransform(FRotator(20.f, 45.f, 10.f), FVector(0.f), FVector(1.f, -2.f, 1.f)), FTransform(FRotator(0.f, 90.f, 0.f), FVector(7.f, 0.f, 0.f), FVector(3.f))},
		{FTransform(FRotator(0.f, 60.f, 0.f), FVector(1.f, 2.f, 3.f), FVector(-1.f, 1.f, 1.f)), FTransform(FRotator(0.f, -30.f, 0.f), FVector(0.f), FVector(1.f, 1.f, -1.f))},
	};
	// Two axes and a general point: a mirror along one axis leaves the points of the other in
	// place, so a single probe could miss it.
	const FVector Probes[] = {FVector(1.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f), FVector(3.f, -4.f, 5.f)};
	for (const FCase& Case : Cases)
	{
		const FTransform World = Case.Child * Case.Parent;
		// The scales still multiply component by component, signs included, so the mirrored axis
		// stays the one it was given on.
		EXPECT_TRUE(VectorNear(World.GetScale3D(), Case.Child.GetScale3D() * Case.Parent.GetScale3D()));
		for (const FVector& Probe : Probes)
		{
			EXPECT_TRUE(VectorNear(World.TransformPosition(Probe), Case.Parent.TransformPosition(Case.Child.TransformPosition(Probe)), 1e-3f)) << *World.ToString();
		}
	}
}

TEST(MathTransformTests, CompositionIsTheQuaternionAndVectorOperatorsToTheBit)
{
	// Composition must give what the quaternion product and the rotation of a vector give one
	// float at a time: a child's place feeds saves and state hashes. Zeros of either sign, tiny
	// and huge values, infinities and NaNs are mixed into parts of poses seen in play.
	auto Bits = [](float Value)
	{
		// Copying the bits lets 0 and -0 be told apart and is well defined, where a pointer cast
		// would break the aliasing rules.
		uint32 Out;
		std::memcpy(&Out, &Value, sizeof(Out));
		return Out;
	};
	// 1e-40 is below the smallest normal float, so it shows whether tiny values are flushed to
	// zero; 3e38 is close to the largest, so most products with it overflow to infinity.
	const float Specials[] = {0.f, -0.f, 1.f, -1.f, 0.5f, 1e-40f, -1e-40f, 3e38f, -3e38f, INFINITY, -INFINITY, NAN, -NAN};
	// A fixed seed makes the same sequence on every run, so a reported case number can be reached
	// again.
	FRandomStream Random(73);
	// About a third of the values are special. Scales drop the sign, because a negative one
	// mirrors and is covered by the test before this one.
	auto Pick = [&](bool bScale)
	{
		if (Random.FRand() < 0.35f)
		{
			const float Special = Specials[Random.RandHelper(UE_ARRAY_COUNT(Specials))];
			return bScale ? FMath::Abs(Special) : Special;
		}
		return bScale ? Random.FRandRange(0.f, 3.f) : Random.FRandRange(-200.f, 200.f);
	};
	auto MakePose = [&]()
	{
		switch (Random.RandHelper(3))
		{
		case 0: // identity, the attached part's usual relative pose
			return FTransform::Identity;
		case 1: // a turned and placed pose, unit scale
			return FTransform(FRotator(Random.FRandRange(-90.f, 90.f), Random.FRandRange(-180.f, 180.f), Random.FRandRange(-180.f, 180.f)).Quaternion(),
				FVector(Pick(false), Pick(false), Pick(false)));
		default:
			// The four quaternion parts are arbitrary and not normalized, so composition has to
			// follow the plain formula even for input that is no proper rotation.
			return FTransform(FQuat(Pick(false), Pick(false), Pick(false), Pick(false)), FVector(Pick(false), Pick(false), Pick(false)), FVector(Pick(true), Pick(true), Pick(true)));
		}
	};
	int32 Compared = 0;
	for (int32 Case = 0; Case < 20000; ++Case)
	{
		const FTransform A = MakePose();
		const FTransform B = MakePose();
		// A mirrored operand is composed by another rule, so it is left out here. A NaN scale
		// compares false and stays in.
		if (A.GetScale3D().GetMin() < 0.f || B.GetScale3D().GetMin() < 0.f)
		{
			continue;
		}
		const FTransform World = A * B;
		// The product reads right to left, so A's rotation is applied first, although the
		// transforms are written A * B.
		const FQuat Rotation = B.GetRotation() * A.GetRotation();
		const FVector Scale = A.GetScale3D() * B.GetScale3D();
		// A's place is scaled by B, turned by B and then moved by B. The order matters for the
		// bits as well as for the value.
		const FVector Translation = B.GetRotation().RotateVector(B.GetScale3D() * A.GetTranslation()) + B.GetTranslation();
		const float Want[] = {Rotation.X, Rotation.Y, Rotation.Z, Rotation.W, Scale.X, Scale.Y, Scale.Z, Translation.X, Translation.Y, Translation.Z};
		const float Got[] = {World.GetRotation().X, World.GetRotation().Y, World.GetRotation().Z, World.GetRotation().W, World.GetScale3D().X, World.GetScale3D().Y,
			World.GetScale3D().Z, World.GetLocation().X, World.GetLocation().Y, World.GetLocation().Z};
		for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Want)); ++Index)
		{
			// Which NaN an operation with two NaN operands keeps is the compiler's pick of operand
			// order, even one float at a time: a NaN only has to stay a NaN.
			if (FMath::IsNaN(Want[Index]))
			{
				ASSERT_TRUE(FMath::IsNaN(Got[Index])) << "case " << Case << ", value " << Index;
				continue;
			}
			// ASSERT ends the test at the first difference; the operands in the message are enough
			// to rebuild the case.
			ASSERT_EQ(Bits(Got[Index]), Bits(Want[Index])) << "case " << Case << ", value " << Index << ": " << *A.ToString() << " * " << *B.ToString();
		}
		++Compared;
	}
	// Guards the test itself: if the skip above ever took most cases, the loop would pass while
	// checking little.
	EXPECT_GT(Compared, 15000);
}

TEST(MathTransformTests, BlendSnapsNearTheEnds)
{
	const FTransform A(FRotator(0.f, 0.f, 0.f), FVector(0.f));
	const FTransform B(FRotator(0.f, 90.f, 0.f), FVector(10.f, 0.f, 0.f), FVector(3.f));
	FTransform Result;
	Result.Blend(A, B, 0.000005f);
	// A tolerance of zero asks for A itself, not a blend that lies very near it; the same goes for
	// B at the other end.
	EXPECT_TRUE(Result.Equals(A, 0.f));
	Result.Blend(A, B, 0.999995f);
	EXPECT_TRUE(Result.Equals(B, 0.f));
	// Halfway: the place is 5, the scale is (1 + 3) / 2 = 2 and the yaw is 45.
	Result.Blend(A, B, 0.5f);
	EXPECT_TRUE(VectorNear(Result.GetTranslation(), FVector(5.f, 0.f, 0.f)));
	EXPECT_TRUE(VectorNear(Result.GetScale3D(), FVector(2.f)));
	EXPECT_TRUE(Result.GetRotation().Equals(FRotator(0.f, 45.f, 0.f).Quaternion(), 1e-5f));
}

TEST(MathMatrixTests, InverseTransposeAndSingular)
{
	// Points are multiplied from the left, so the factors act in reading order: scale, then
	// rotate, then move.
	const FMatrix M = FScaleMatrix(FVector(2.f, 3.f, 4.f)) * FRotationMatrix(FRotator(10.f, 20.f, 30.f)) * FTranslationMatrix(FVector(5.f, -6.f, 7.f));
	EXPECT_TRUE((M * M.Inverse()).Equals(FMatrix::Identity, 1e-5f));
	EXPECT_TRUE((M * M.InverseFast()).Equals(FMatrix::Identity, 1e-5f));
	EXPECT_TRUE(M.GetTransposed().GetTransposed().Equals(M, 0.f));
	// 2 * 3 * 4 = 24: the determinant is the volume scale, to which rotation and translation add
	// nothing.
	EXPECT_NEAR(M.Determinant(), 24.f, 1e-3f);
	EXPECT_TRUE(VectorNear(M.InverseTransformPosition(M.TransformPosition(FVector(1.f, 2.f, 3.f)).ToVector()), FVector(1.f, 2.f, 3.f)));
	EXPECT_TRUE(M.GetScaleVector().Equals(FVector(2.f, 3.f, 4.f), 1e-5f));
	// An all-zero matrix has no inverse; the identity comes back in place of a division by zero.
	EXPECT_EQ(FMatrix(ForceInit).Inverse(), FMatrix::Identity);

	// X is normalized from length 5 and Z is already square to it, so Y follows as Z cross X:
	// (0,0,1) x (0,1,0) = (-1,0,0).
	const FMatrix Basis = FRotationMatrix::MakeFromXZ(FVector(0.f, 5.f, 0.f), FVector(0.f, 0.f, 1.f));
	EXPECT_TRUE(VectorNear(Basis.GetScaledAxis(EAxis::X), FVector(0.f, 1.f, 0.f)));
	EXPECT_TRUE(VectorNear(Basis.GetScaledAxis(EAxis::Y), FVector(-1.f, 0.f, 0.f)));
	EXPECT_TRUE(VectorNear(Basis.GetScaledAxis(EAxis::Z), FVector(0.f, 0.f, 1.f)));
	// X alone leaves the roll open, and straight up is the case where the usual up vector cannot
	// serve as the second axis.
	EXPECT_TRUE(VectorNear(FRotationMatrix::MakeFromX(FVector(0.f, 0.f, 2.f)).GetScaledAxis(EAxis::X), FVector::UpVector));
}

TEST(MathVectorTests, SizesNormalsAndProducts)
{
	// 9 + 16 + 144 = 169, whose root is 13; without Z it is 9 + 16 = 25, giving 5.
	const FVector V(3.f, 4.f, 12.f);
	EXPECT_FLOAT_EQ(V.Size(), 13.f);
	EXPECT_FLOAT_EQ(V.SizeSquared(), 169.f);
	EXPECT_FLOAT_EQ(V.Size2D(), 5.f);
	EXPECT_TRUE(VectorNear(V.GetSafeNormal2D(), FVector(0.6f, 0.8f, 0.f)));
	// Too short to give a dependable direction, so the result is zero and not a blown-up unit
	// vector.
	EXPECT_EQ(FVector(1e-5f, 0.f, 0.f).GetSafeNormal(), FVector::ZeroVector);
	EXPECT_FLOAT_EQ(FVector::Dist(FVector(1.f, 1.f, 1.f), FVector(4.f, 5.f, 1.f)), 5.f);
	EXPECT_FLOAT_EQ(FVector::Dist2D(FVector(0.f, 0.f, 0.f), FVector(3.f, 4.f, 100.f)), 5.f);
	// ^ is the cross product and | the dot product, here 4 + 10 + 18 = 32. Both bind more loosely
	// than + and ==, so mixed expressions need brackets.
	EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
	EXPECT_FLOAT_EQ(FVector(1.f, 2.f, 3.f) | FVector(4.f, 5.f, 6.f), 32.f);
	EXPECT_TRUE(VectorNear(FVector(1.f, 0.f, 0.f).RotateAngleAxis(90.f, FVector::UpVector), FVector::RightVector));
	// Length 5 is cut to 2.5, which halves each component and keeps the direction.
	EXPECT_TRUE(VectorNear(FVector(3.f, 4.f, 0.f).GetClampedToMaxSize(2.5f), FVector(1.5f, 2.f, 0.f)));
	EXPECT_TRUE(FVector(0.f, 0.f, 0.f).IsNearlyZero());
	EXPECT_TRUE(FVector(NAN, 0.f, 0.f).ContainsNaN());

	FVector Zero(0.f);
	// Normalize reports failure and leaves the vector as it was, so a caller can test the result
	// before using it as a direction.
	EXPECT_FALSE(Zero.Normalize());
	EXPECT_EQ(Zero, FVector::ZeroVector);
}

TEST(MathVectorTests, TextRoundTrips)
{
	// The exact text matters, since it is parsed back below: vectors print three decimals and
	// rotators six.
	EXPECT_EQ(FVector(1.f, 2.5f, -3.f).ToString(), FString(TEXT("X=1.000 Y=2.500 Z=-3.000")));
	EXPECT_EQ(FVector2D(0.25f, 8.f).ToString(), FString(TEXT("X=0.250 Y=8.000")));
	EXPECT_EQ(FRotator(1.f, 2.f, 3.f).ToString(), FString(TEXT("P=1.000000 Y=2.000000 R=3.000000")));
	EXPECT_EQ(FIntPoint(3, -4).ToString(), FString(TEXT("X=3 Y=-4")));
	EXPECT_EQ(FColor(1, 2, 3, 4).ToString(), FString(TEXT("(R=1,G=2,B=3,A=4)")));

	FVector Parsed;
	EXPECT_TRUE(Parsed.InitFromString(TEXT("X=1.5 Y=-2 Z=3.25")));
	EXPECT_EQ(Parsed, FVector(1.5f, -2.f, 3.25f));
	// A missing component fails the parse; it is not taken as zero.
	EXPECT_FALSE(Parsed.InitFromString(TEXT("X=1 Y=2")));

	FRotator Rotator;
	EXPECT_TRUE(Rotator.InitFromString(FRotator(10.f, 20.f, 30.f).ToString()));
	EXPECT_EQ(Rotator, FRotator(10.f, 20.f, 30.f));

	FTransform Transform;
	const FTransform Source(FRotator(0.f, 90.f, 0.f), FVector(1.f, 2.f, 3.f), FVector(2.f));
	EXPECT_TRUE(Transform.InitFromString(Source.ToString()));
	EXPECT_TRUE(Transform.Equals(Source, 1e-4f));
	// The place reads well but the rest does not, so the whole parse must fail.
	EXPECT_FALSE(Transform.InitFromString(TEXT("1,2,3|nope")));
}

TEST(MathBoxTests, InsideIntersectAndGrowth)
{
	// An empty box holds no point. The first one added becomes both Min and Max; were the zeroed
	// corners used, the origin would wrongly be part of the box.
	FBox Box(ForceInit);
	EXPECT_FALSE(Box.IsValid);
	Box += FVector(1.f, 1.f, 1.f);
	EXPECT_TRUE(Box.IsValid);
	EXPECT_EQ(Box.Min, FVector(1.f));
	Box += FVector(-1.f, 3.f, 0.f);
	EXPECT_EQ(Box.Min, FVector(-1.f, 1.f, 0.f));
	EXPECT_EQ(Box.Max, FVector(1.f, 3.f, 1.f));
	EXPECT_EQ(Box.GetCenter(), FVector(0.f, 2.f, 0.5f));
	// The extent is half the size: (2, 2, 1) / 2 = (1, 1, 0.5).
	EXPECT_EQ(Box.GetExtent(), FVector(1.f, 1.f, 0.5f));

	// Faces are outside for IsInside, inside for IsInsideOrOn; touching boxes intersect.
	EXPECT_TRUE(Box.IsInside(FVector(0.f, 2.f, 0.5f)));
	EXPECT_FALSE(Box.IsInside(FVector(1.f, 2.f, 0.5f)));
	EXPECT_TRUE(Box.IsInsideOrOn(FVector(1.f, 2.f, 0.5f)));
	// These two share only the corner (1,3,1). Moving the other box by 0.01 along X parts them,
	// since one separated axis is enough.
	EXPECT_TRUE(Box.Intersect(FBox(FVector(1.f, 3.f, 1.f), FVector(2.f, 4.f, 2.f))));
	EXPECT_FALSE(Box.Intersect(FBox(FVector(1.01f, 3.f, 1.f), FVector(2.f, 4.f, 2.f))));
	EXPECT_EQ(Box.ExpandBy(1.f).Min, FVector(-2.f, 0.f, -1.f));
	EXPECT_EQ(Box.Overlap(FBox(FVector(0.f), FVector(5.f))), FBox(FVector(0.f, 1.f, 0.f), FVector(1.f, 3.f, 1.f)));
	// Boxes with nothing in common give an invalid box, so check IsValid before using the corners.
	EXPECT_FALSE(Box.Overlap(FBox(FVector(10.f), FVector(11.f))).IsValid);

	const FBox Moved = FBox(FVector(-1.f), FVector(1.f)).TransformBy(FTransform(FRotator(0.f, 45.f, 0.f), FVector(10.f, 0.f, 0.f)));
	EXPECT_TRUE(VectorNear(Moved.GetCenter(), FVector(10.f, 0.f, 0.f)));
	// The result is the upright box around the turned one: at 45 degrees each half side reaches
	// cos 45 + sin 45 = 1.4142, while Z keeps 1.
	EXPECT_TRUE(VectorNear(Moved.GetExtent(), FVector(1.41421356f, 1.41421356f, 1.f)));
}

TEST(MathUtilityTests, RoundingAndIntegerHelpers)
{
	struct FCase
	{
		float Value;
		int32 Floor, Ceil, Round, Trunc;
	};
	// Halves round up towards positive infinity, not away from zero: 2.5 gives 3, but -2.5 gives
	// -2 and -0.5 gives 0. Floor and truncation part ways for negatives, as -1.7 shows with -2 and
	// -1.
	const FCase Cases[] = {
		{2.5f, 2, 3, 3, 2},
		{-2.5f, -3, -2, -2, -2},
		{-0.5f, -1, 0, 0, 0},
		{1.2f, 1, 2, 1, 1},
		{-1.7f, -2, -1, -2, -1},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor) << Case.Value;
		EXPECT_EQ(FMath::CeilToInt(Case.Value), Case.Ceil) << Case.Value;
		EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round) << Case.Value;
		EXPECT_EQ(FMath::TruncToInt(Case.Value), Case.Trunc) << Case.Value;
	}
	// The fraction is measured from the floor: -1.25 - (-2) = 0.75, so it is not negative for
	// negative input.
	EXPECT_FLOAT_EQ(FMath::Frac(-1.25f), 0.75f);
	EXPECT_EQ(FMath::Sign(-3), -1);
	EXPECT_EQ(FMath::Sign(0.f), 0.f);
	EXPECT_TRUE(FMath::IsPowerOfTwo(64));
	EXPECT_FALSE(FMath::IsPowerOfTwo(12));
	EXPECT_EQ(FMath::DivideAndRoundUp(7, 2), 4);
	EXPECT_EQ(FMath::Clamp(5, 0, 3), 3);
	// A zero divisor gives 0 where std::fmod would give NaN.
	EXPECT_EQ(FMath::Fmod(5.f, 0.f), 0.f);
	// The remainder keeps the sign of the dividend: -7 = -2 * 3 - 1.
	EXPECT_FLOAT_EQ(FMath::Fmod(-7.f, 3.f), -1.f);
	// Input beyond 1 is clamped, so a dot product slightly over 1 from rounding does not become
	// NaN.
	EXPECT_FLOAT_EQ(FMath::Asin(2.f), HALF_PI);
}

// Bit for bit the library's answer for every divisor but zero, inside the divisor or not.
TEST(MathUtilityTests, FmodAnswersAsTheLibraryBitForBit)
{
	const float Inf = std::numeric_limits<float>::infinity();
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	// Both zeros, values just below, on and past a full turn, one far too large for its quotient
	// to fit an integer, and the values that are not finite.
	const float Values[] = {0.f, -0.f, 1e-30f, 359.99997f, 360.f, -360.f, 720.5f, -1234.5f, 17.25f, -17.25f, 1e20f, Inf, -Inf, NaN};
	// Zero is left out because FMath::Fmod differs from the library there, as the test above
	// shows.
	const float Divisors[] = {360.f, -360.f, 3.f, 0.5f, 1e-3f, Inf, NaN};
	for (const float Divisor : Divisors)
	{
		for (const float Value : Values)
		{
			const float Expected = std::fmod(Value, Divisor);
			const float Got = FMath::Fmod(Value, Divisor);
			uint32 ExpectedBits;
			uint32 GotBits;
			std::memcpy(&ExpectedBits, &Expected, sizeof(float));
			std::memcpy(&GotBits, &Got, sizeof(float));
			// The bits catch the sign of a zero, as in -360 mod 360 = -0. Two NaNs need not have
			// the same bits to count as equal.
			EXPECT_TRUE(ExpectedBits == GotBits || (FMath::IsNaN(Expected) && FMath::IsNaN(Got))) << Value << " mod " << Divisor;
		}
	}
}

TEST(MathUtilityTests, AnglesAndRanges)
{
	EXPECT_FLOAT_EQ(FMath::UnwindDegrees(370.f), 10.f);
	EXPECT_FLOAT_EQ(FMath::UnwindDegrees(-190.f), 170.f);
	// The plain difference is -340; the short way across 0 is +20.
	EXPECT_FLOAT_EQ(FMath::FindDeltaAngleDegrees(350.f, 10.f), 20.f);
	EXPECT_FLOAT_EQ(FMath::FindDeltaAngleDegrees(10.f, 350.f), -20.f);
	EXPECT_FLOAT_EQ(FMath::ClampAngle(100.f, -45.f, 45.f), 45.f);
	// -170 lies outside the range, and the nearer limit is -45.
	EXPECT_FLOAT_EQ(FMath::ClampAngle(-170.f, -45.f, 45.f), -45.f);
	EXPECT_FLOAT_EQ(FMath::ClampAngle(30.f, -45.f, 45.f), 30.f);
	EXPECT_FLOAT_EQ(FRotator::NormalizeAxis(270.f), -90.f);
	EXPECT_FLOAT_EQ(FRotator::ClampAxis(-90.f), 270.f);
	// Turns by at most 5 degrees the short way: from 350 up through 0 towards 10, and below from
	// 10 down towards 350.
	EXPECT_FLOAT_EQ(FMath::FixedTurn(350.f, 10.f, 5.f), 355.f);
	EXPECT_FLOAT_EQ(FMath::FixedTurn(10.f, 350.f, 5.f), 5.f);
	EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped(FVector2D(0.f, 10.f), FVector2D(100.f, 200.f), 15.f), 200.f);
	// 15 is 1.5 of the way through 0 to 10, so it maps to 100 + 1.5 * 100 = 250; the clamped form
	// stops at 200.
	EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueUnclamped(FVector2D(0.f, 10.f), FVector2D(100.f, 200.f), 15.f), 250.f);
	// A range of no width would divide by zero; a value that has reached its end counts as fully
	// through.
	EXPECT_FLOAT_EQ(FMath::GetRangePct(5.f, 5.f, 5.f), 1.f);
	EXPECT_FLOAT_EQ(FMath::SmoothStep(0.f, 1.f, 0.5f), 0.5f);
}

TEST(MathUtilityTests, Interpolation)
{
	// The step is the remaining distance times time times speed: 10 * 0.1 * 5 = 5. The fraction is
	// capped at 1, so the next line lands on the target instead of shooting to 50.
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.f, 10.f, 0.1f, 5.f), 5.f);
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.f, 10.f, 1.f, 5.f), 10.f);
	// A speed of zero means no smoothing, so it jumps to the target; it does not stand still.
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.f, 10.f, 0.1f, 0.f), 10.f);
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0.f, 10.f, 0.5f, 4.f), 2.f);
	// The constant step is 0.5 * 4 = 2, but only 1 is left, so it stops at the target.
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(9.f, 10.f, 0.5f, 4.f), 10.f);
	EXPECT_TRUE(VectorNear(FMath::VInterpTo(FVector(0.f), FVector(10.f, 0.f, 0.f), 0.1f, 5.f), FVector(5.f, 0.f, 0.f)));
	EXPECT_TRUE(VectorNear(FMath::VInterpConstantTo(FVector(0.f), FVector(10.f, 0.f, 0.f), 1.f, 3.f), FVector(3.f, 0.f, 0.f)));
	// Rotators take the short way round.
	const FRotator Turned = FMath::RInterpTo(FRotator(0.f, 350.f, 0.f), FRotator(0.f, 10.f, 0.f), 0.1f, 5.f);
	// Half of the 20 degrees from 350 to 10 leads to 360, which is returned as 0.
	EXPECT_NEAR(Turned.Yaw, 0.f, 1e-3f);
	const FRotator Stepped = FMath::RInterpConstantTo(FRotator(0.f, 350.f, 0.f), FRotator(0.f, 10.f, 0.f), 1.f, 5.f);
	// 350 + 5 = 355, returned in the range from -180 to 180 as -5.
	EXPECT_NEAR(Stepped.Yaw, -5.f, 1e-3f);
	// Quaternions step along the arc by the fraction speed × time; no speed goes straight there.
	const FQuat From = FRotator(0.f, 0.f, 0.f).Quaternion();
	const FQuat To = FRotator(0.f, 90.f, 0.f).Quaternion();
	EXPECT_NEAR(FMath::QInterpTo(From, To, 0.1f, 5.f).Rotator().Yaw, 45.f, 1e-2f);
	EXPECT_TRUE(FMath::QInterpTo(From, To, 0.1f, 0.f).Equals(To));
	EXPECT_TRUE(FMath::QInterpTo(From, To, 1.f, 5.f).Equals(To)) << "never past the target";
	// With both tangents zero the curve is symmetric, so the middle lies halfway between 0 and 1.
	EXPECT_FLOAT_EQ(FMath::CubicInterp(0.f, 0.f, 1.f, 0.f, 0.5f), 0.5f);
}

TEST(MathColorTests, ConversionsAndHex)
{
	EXPECT_TRUE(FLinearColor(FColor(255, 0, 0)).Equals(FLinearColor(1.f, 0.f, 0.f, 1.f)));
	// Byte colours are read as sRGB: 188 / 255 is 0.737, but the linear value is about 0.503.
	EXPECT_NEAR(FLinearColor(FColor(188, 188, 188)).R, 0.5029f, 1e-3f);
	EXPECT_EQ(FLinearColor(0.5f, 0.5f, 0.5f, 1.f).ToFColor(true), FColor(188, 188, 188, 255));
	// Without the sRGB curve, 0.5 * 255 = 127.5 is cut down to 127, not rounded.
	EXPECT_EQ(FLinearColor(0.5f, 0.5f, 0.5f, 1.f).ToFColor(false), FColor(127, 127, 127, 255));
	// Channels are clamped to 0 to 1 before the conversion, so 2 and -1 do not wrap around in a
	// byte.
	EXPECT_EQ(FLinearColor(2.f, -1.f, 0.f, 1.f).ToFColor(false), FColor(255, 0, 0, 255));
	EXPECT_EQ(FColor::FromHex(TEXT("#FF8000")), FColor(255, 128, 0, 255));
	// Eight digits read as red, green, blue, alpha. Six digits, and three, give an alpha of 255.
	EXPECT_EQ(FColor::FromHex(TEXT("11223344")), FColor(0x11, 0x22, 0x33, 0x44));
	// Each short digit is doubled: F becomes FF = 255 and 8 becomes 88 = 136.
	EXPECT_EQ(FColor::FromHex(TEXT("F80")), FColor(255, 136, 0, 255));
	EXPECT_EQ(FColor(0x11, 0x22, 0x33, 0x44).ToHex(), FString(TEXT("11223344")));
	// The packed form puts alpha in the top byte, unlike the hex text, which puts it last.
	EXPECT_EQ(FColor(0x11, 0x22, 0x33, 0x44).DWColor(), 0x44112233u);
	const FLinearColor HSV = FLinearColor(0.f, 1.f, 0.f).LinearRGBToHSV();
	// R holds the hue in degrees, and green stands at 120.
	EXPECT_FLOAT_EQ(HSV.R, 120.f);
	EXPECT_TRUE(HSV.HSVToLinearRGB().Equals(FLinearColor(0.f, 1.f, 0.f)));
}

TEST(MathSegmentTests, SegmentDistToSegmentSafeFindsTheClosestPairEvenWhenDegenerate)
{
	struct FCase
	{
		const char* Name;
		FVector A1, B1, A2, B2;
		FVector ExpectedP1, ExpectedP2;
	};
	// For "parallel apart" every facing pair is equally close, so the expected points also fix
	// which one is chosen: the pair at the start. The last three rows have segments of no length,
	// where the usual division by a squared length has nothing to divide by.
	const FCase Cases[] = {
		{"crossing above", FVector(-10, 0, 0), FVector(10, 0, 0), FVector(0, -10, 5), FVector(0, 10, 5), FVector(0, 0, 0), FVector(0, 0, 5)},
		{"end to end", FVector(0, 0, 0), FVector(10, 0, 0), FVector(15, 0, 0), FVector(25, 0, 0), FVector(10, 0, 0), FVector(15, 0, 0)},
		{"end to middle", FVector(0, 0, 0), FVector(0, 0, 10), FVector(-5, 3, 20), FVector(5, 3, 20), FVector(0, 0, 10), FVector(0, 3, 20)},
		{"parallel apart", FVector(0, 0, 0), FVector(10, 0, 0), FVector(0, 4, 0), FVector(10, 4, 0), FVector(0, 0, 0), FVector(0, 4, 0)},
		{"parallel shifted", FVector(0, 0, 0), FVector(10, 0, 0), FVector(20, 4, 0), FVector(30, 4, 0), FVector(10, 0, 0), FVector(20, 4, 0)},
		{"first a point", FVector(3, 5, 0), FVector(3, 5, 0), FVector(0, 0, 0), FVector(10, 0, 0), FVector(3, 5, 0), FVector(3, 0, 0)},
		{"second a point", FVector(0, 0, 0), FVector(10, 0, 0), FVector(-4, 2, 0), FVector(-4, 2, 0), FVector(0, 0, 0), FVector(-4, 2, 0)},
		{"both points", FVector(1, 2, 3), FVector(1, 2, 3), FVector(4, 5, 6), FVector(4, 5, 6), FVector(1, 2, 3), FVector(4, 5, 6)},
	};
	for (const FCase& Case : Cases)
	{
		FVector P1, P2;
		FMath::SegmentDistToSegmentSafe(Case.A1, Case.B1, Case.A2, Case.B2, P1, P2);
		EXPECT_TRUE(VectorNear(P1, Case.ExpectedP1, 1e-3f)) << Case.Name;
		EXPECT_TRUE(VectorNear(P2, Case.ExpectedP2, 1e-3f)) << Case.Name;
		// Says outright that the degenerate rows must not end in NaN or infinity.
		EXPECT_TRUE(FMath::IsFinite(P1.X) && FMath::IsFinite(P2.X)) << Case.Name;
	}
}

// The unbounded line reaches past both ends, where the segment form stops at them.
TEST(MathSegmentTests, ClosestPointOnInfiniteLineIsNotClampedToTheSegment)
{
	const FVector Start(0, 0, 0);
	const FVector End(10, 0, 0);
	EXPECT_TRUE(VectorNear(FMath::ClosestPointOnInfiniteLine(Start, End, FVector(25, 3, 0)), FVector(25, 0, 0), 1e-4f));
	EXPECT_TRUE(VectorNear(FMath::ClosestPointOnInfiniteLine(Start, End, FVector(-7, 0, 4)), FVector(-7, 0, 0), 1e-4f));
	// The same probe as two lines above, but here the answer stops at End.
	EXPECT_TRUE(VectorNear(FMath::ClosestPointOnLine(Start, End, FVector(25, 3, 0)), End, 1e-4f));
	// With no length there is no direction to project on, so the start itself is the answer.
	EXPECT_EQ(FMath::ClosestPointOnInfiniteLine(Start, Start, FVector(5, 5, 5)), Start) << "a line of no length";
}

// Segments meet in the XY plane only: Z takes no part in the test, and the point found carries
// the Z of the first segment there. Ends count; parallel segments never meet, even on one line.
TEST(MathSegmentTests, SegmentIntersection2DMeetsInThePlaneOnly)
{
	struct FCase
	{
		const char* Name;
		FVector A1, B1, A2, B2;
		bool bMeets;
		FVector Expected;
	};
	// In the row with heights, the paths cross halfway along A, so Z is 100 + 0.5 * (300 - 100) =
	// 200, whatever B's heights are. A vertical segment is a mere point in the plane and so never
	// meets anything, even where B passes through it.
	const FCase Cases[] = {
		{"crossing", FVector(-10, 0, 0), FVector(10, 0, 0), FVector(0, -10, 0), FVector(0, 10, 0), true, FVector(0, 0, 0)},
		{"crossing off centre", FVector(0, 0, 0), FVector(10, 10, 0), FVector(0, 10, 0), FVector(10, 0, 0), true, FVector(5, 5, 0)},
		{"touching at an end", FVector(0, 0, 0), FVector(10, 0, 0), FVector(10, -5, 0), FVector(10, 5, 0), true, FVector(10, 0, 0)},
		{"end on end", FVector(0, 0, 0), FVector(10, 0, 0), FVector(10, 0, 0), FVector(10, 5, 0), true, FVector(10, 0, 0)},
		{"short of the other", FVector(0, 0, 0), FVector(9.9f, 0, 0), FVector(10, -5, 0), FVector(10, 5, 0), false, FVector::ZeroVector},
		{"parallel", FVector(0, 0, 0), FVector(10, 0, 0), FVector(0, 1, 0), FVector(10, 1, 0), false, FVector::ZeroVector},
		{"collinear overlapping", FVector(0, 0, 0), FVector(10, 0, 0), FVector(5, 0, 0), FVector(15, 0, 0), false, FVector::ZeroVector},
		{"a point", FVector(0, 0, 0), FVector(10, 0, 0), FVector(5, 0, 0), FVector(5, 0, 0), false, FVector::ZeroVector},
		{"Z ignored, taken along A", FVector(-10, 0, 100), FVector(10, 0, 300), FVector(0, -10, -50), FVector(0, 10, 7000), true, FVector(0, 0, 200)},
		{"vertical A", FVector(0, 0, 0), FVector(0, 0, 100), FVector(-5, 0, 0), FVector(5, 0, 0), false, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		// Starts at a value that is none of the expected points, so a write on a miss shows up,
		// and so does a hit that forgets to write.
		FVector Point(-1.f, -1.f, -1.f);
		EXPECT_EQ(FMath::SegmentIntersection2D(Case.A1, Case.B1, Case.A2, Case.B2, Point), Case.bMeets) << Case.Name;
		EXPECT_TRUE(VectorNear(Point, Case.bMeets ? Case.Expected : FVector(-1.f, -1.f, -1.f), 1e-4f)) << Case.Name << ": the point is left alone on a miss";
	}
}
