/*
 * Makes a node's title from its class name: EnvQueryTest_Distance reads as "Distance".
 */
#include "EnvironmentQuery/EnvQueryNode.h"

FText UEnvQueryNode::GetDescriptionTitle() const
{
	FString Name = GetClass()->GetName();
	Name.RemoveFromStart(TEXT("EnvQueryGenerator_"));
	Name.RemoveFromStart(TEXT("EnvQueryTest_"));
	return FText::FromString(Name);
}
