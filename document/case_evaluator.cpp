/*
 * Evaluates points on a private copy of a document's model, remembering the inputs last pushed
 * with their air so that later points in the same air skip that step.
 */
#include "document/case_evaluator.h"

#include "document/case_computation.h"
#include "document/tethra_doc.h"

CCaseEvaluator::CCaseEvaluator(const CTethraDoc& base)
    : m_model(base.m_lineModel), m_quadrature(MakeCaseQuadrature()), m_units(base.Units()) {
    m_model.SetUnits(m_units);
}

const LineResults& CCaseEvaluator::Evaluate(const CaseInputs& inputs) {
    if (m_airPushed && SameAirInputs(*m_airPushed, inputs)) {
        ComputeTypedCaseInSameAir(m_model, m_quadrature, inputs, m_units, &m_results);
    } else {
        ComputeTypedCase(m_model, m_quadrature, inputs, m_units, &m_results);
        m_airPushed = inputs;
    }
    return m_results;
}

CaseEvaluation Evaluate(const CTethraDoc& base, const CaseInputs& inputs) {
    CCaseEvaluator evaluator(base);
    const LineResults& results = evaluator.Evaluate(inputs);
    // `results` refers into the local evaluator; the returned struct holds its own copy.
    return {results, CaseAirOf(evaluator.Model().m_caseAir)};
}
