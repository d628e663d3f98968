#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenTriangleOverlap.h"

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/intersections.h>
#include <gtest/gtest.h>

#include <random>

namespace
{
	using FKernel = CGAL::Exact_predicates_exact_constructions_kernel;
	using FExactPoint = FKernel::Point_3;
	using FExactTriangle = FKernel::Triangle_3;

	FExactTriangle ToExact(const FVector (&T)[3])
	{
		return FExactTriangle(FExactPoint(T[0].X, T[0].Y, T[0].Z), FExactPoint(T[1].X, T[1].Y, T[1].Z), FExactPoint(T[2].X, T[2].Y, T[2].Z));
	}

	// Small integer coordinates keep every product of the float test exact, so the two must
	// agree on every pair, touching and coplanar ones included.
	void RandomTriangle(std::mt19937& Random, int32 Range, FVector (&Out)[3])
	{
		std::uniform_int_distribution<int32> Coordinate(-Range, Range);
		do
		{
			for (FVector& Vertex : Out)
			{
				Vertex = FVector((float)Coordinate(Random), (float)Coordinate(Random), (float)Coordinate(Random));
			}
		} while (FVector::CrossProduct(Out[1] - Out[0], Out[2] - Out[0]).IsNearlyZero(0.f));
	}
}

TEST(TriangleOverlapExact, AgreesWithTheExactKernelOnRandomPairs)
{
	std::mt19937 Random(20261217);
	int32 Overlapping = 0;
	constexpr int32 Pairs = 20000;
	for (int32 Pair = 0; Pair < Pairs; ++Pair)
	{
		FVector A[3];
		FVector B[3];
		// Wide ranges give mostly general positions, narrow ones many touching and coplanar pairs.
		const int32 Range = Pair % 2 ? 3 : 40;
		RandomTriangle(Random, Range, A);
		RandomTriangle(Random, Range, B);
		const bool bExpected = CGAL::do_intersect(ToExact(A), ToExact(B));
		const bool bGot = LevelGenTriangleOverlap::TrianglesOverlap3D(A[0], A[1], A[2], B[0], B[1], B[2]);
		ASSERT_EQ(bGot, bExpected) << "pair " << Pair << ": " << *A[0].ToString() << " " << *A[1].ToString() << " " << *A[2].ToString()
								   << " | " << *B[0].ToString() << " " << *B[1].ToString() << " " << *B[2].ToString();
		Overlapping += bExpected ? 1 : 0;
	}
	// Both outcomes are well represented.
	EXPECT_GT(Overlapping, Pairs / 10);
	EXPECT_LT(Overlapping, Pairs * 9 / 10);
}
