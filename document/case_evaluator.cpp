#include "document/case_evaluator.h"

#include "document/case_computation.h"
#include "document/tethra_doc.h"

CCaseEvaluator::CCaseEvaluator(const CTethraDoc& base)
    : m_model(base.m_lineModel), m_quadrature(MakeCaseQuadrature()), m_units(base.m_nUnits) {
    m_model.SetUnits(m_units);
}

const LineResults& CCaseEvaluator::Evaluate(const CaseInputs& inputs) {
    ComputeTypedCase(m_model, m_quadrature, inputs, m_units, &m_results);
    return m_results;
}

CaseEvaluation Evaluate(const CTethraDoc& base, const CaseInputs& inputs) {
    CCaseEvaluator evaluator(base);
    const LineResults& results = evaluator.Evaluate(inputs);
    return {results, evaluator.Model().m_caseAir};
}
